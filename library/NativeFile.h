#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>

/** The two C library file calls whose meaning differs on Windows, made the same there. */
namespace NativeFile
{
    /** std::fopen by the file's full path; the path may hold any character. */
    std::FILE* open (const juce::File& file, const char* mode);

    /** Renames source over target in one step, replacing target when it exists; never copies. */
    bool replace (const juce::File& source, const juce::File& target);
}
