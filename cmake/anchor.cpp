// CMake needs a source file for a target to exist; this one carries the precompiled header.
