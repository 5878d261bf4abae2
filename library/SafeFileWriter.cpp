#include "library/SafeFileWriter.h"

#include <cstdio>

juce::File SafeFileWriter::fileAt (const juce::String& path)
{
    return path.isEmpty() ? juce::File() : juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

SafeFileWriter::Result SafeFileWriter::write (const juce::File& target, const void* data, size_t size)
{
    if (target == juce::File() || target.isDirectory() || (target.exists() && ! target.hasWriteAccess()))
        return Result::cannotOpen;

    // Deletes the half-written file on every path that does not rename it.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    const auto temporaryPath = temporary.getFile().getFullPathName();

    auto* file = std::fopen (temporaryPath.toRawUTF8(), "wb");

    if (file == nullptr)
        return Result::cannotOpen;

    bool written = size == 0 || std::fwrite (data, 1, size, file) == size;
    written = (std::fclose (file) == 0) && written;

    // A rename within one folder replaces the target in one step; nothing falls back to copying.
    if (! written || std::rename (temporaryPath.toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        return Result::cannotWrite;

    return Result::written;
}
