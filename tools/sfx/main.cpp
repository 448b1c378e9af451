// ink_sfx OUTPUT_DIR: writes every game sound as OUTPUT_DIR/<name>.wav.

#include "sounds.h"

#include <filesystem>
#include <iostream>

// Renders each sound from AllSounds and writes it into the given folder, stopping at the first
// failed write; the exit code is 0 when all are written, 1 for a failed write and 2 for wrong
// arguments.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ink_sfx OUTPUT_DIR\n";
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The error code is not examined, as an unusable folder shows up at the first WriteWav.
    std::filesystem::create_directories(dir, ec);
    for (const sfx::Sound& sound : sfx::AllSounds()) {
        std::filesystem::path file = dir / (sound.name + ".wav");
        if (!sfx::WriteWav(file.string(), sound.make())) {
            std::cerr << "ink_sfx: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    return 0;
}
