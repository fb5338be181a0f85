#pragma once

namespace engine {

// Why the store cannot write: what the player is told and the log names.
enum class SaveProblem { None, DiskFull, ReadOnly, IoError };

// "the disk is full", "the data folder is read-only", "an I/O error".
inline const char* Describe(SaveProblem p) {
    switch (p) {
        case SaveProblem::None:
            return "no problem";
        case SaveProblem::DiskFull:
            return "the disk is full";
        case SaveProblem::ReadOnly:
            return "the data folder is read-only";
        case SaveProblem::IoError:
            break;
    }
    return "an I/O error";
}

}  // namespace engine
