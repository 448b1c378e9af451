#pragma once
// Registers every actor and hazard component for documents (calling it again does nothing).

/// Makes bees, hives, dogs, hazards, hints and tutorials nameable in prefab documents.
void RegisterActorComponents();
