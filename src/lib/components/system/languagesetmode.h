#pragma once

namespace Hardware {

// How the project language was chosen. A language chosen by the user or stored in a project (modes 2
// and 3) is not replaced by a weaker choice (modes 0 and 1) unless the choice carries LanguageForced.
enum LanguageSetMode : int
{
    LanguageDefault = 0,     // nothing chosen: the built-in default
    LanguageFromHost = 1,    // the host's own language
    LanguageByUser = 2,      // chosen by the user for this project
    LanguageFromProject = 3, // read with a project
    LanguageForced = 0x8000, // flag added to any mode: applies whatever mode is stored
};

} // namespace Hardware
