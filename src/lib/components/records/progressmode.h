#pragma once

namespace Hardware {

// What a long operation that reports progress is doing; selects the standard progress text.
enum ProgressMode : int
{
    ProgressModeNone = 0,
    ProgressModeGeneric = 1,
    ProgressModeSavingProject = 2,
    ProgressModeLoadingProject = 3,
    ProgressModeHidden = 4,
    ProgressModeSavingConfiguration = 5,
    ProgressModeComparingProjects = 6,
    ProgressModeAutosaving = 7,
    ProgressModeCustomText = 0x1002,
};

} // namespace Hardware
