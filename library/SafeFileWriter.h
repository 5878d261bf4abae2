#pragma once

#include <juce_core/juce_core.h>

/** Replaces a file's content without ever destroying the previous file: the bytes go to a
    temporary file beside the target, which is renamed over it only when every write and the
    close succeeded. On failure the temporary file is removed and the target is untouched. */
class SafeFileWriter
{
public:
    enum class Result
    {
        written,
        cannotOpen,   // no target, a directory, a file without write permission, or no temporary file
        cannotWrite   // a write, the close or the rename failed
    };

    /** A path as the user gave it: relative paths start at the working directory. */
    static juce::File fileAt (const juce::String& path);

    /** A symbolic link is followed: the file it names is the one replaced. */
    static Result write (const juce::File& target, const void* data, size_t size);

private:
    static juce::File resolveLinks (const juce::File& file);
};
