"""The interface documents' layout library: one palette, one way to place a rectangle, one writer.

Every panel generator (tools/ui/panels.py, tools/ui_scenes/make_ui.py, tools/ui_scenes/collection_ui.py)
builds its documents from these modules and writes them with `layout.write`, so the same layout always
comes out as the same bytes.
"""
