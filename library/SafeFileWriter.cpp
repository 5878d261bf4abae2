#include "library/SafeFileWriter.h"

#include <cstdio>

juce::File SafeFileWriter::fileAt (const juce::String& path)
{
    return path.isEmpty() ? juce::File() : juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

juce::File SafeFileWriter::resolveLinks (const juce::File& file)
{
    // Bounded, so that a loop of links cannot hang the save.
    constexpr int maxLinksFollowed = 40;
    auto resolved = file;

    for (int i = 0; i < maxLinksFollowed && resolved.isSymbolicLink(); ++i)
        resolved = resolved.getLinkedTarget();

    return resolved;
}

SafeFileWriter::Result SafeFileWriter::write (const juce::File& requested, const void* data, size_t size)
{
    // Renaming over a link would replace the link itself and leave the file it names stale.
    const auto target = resolveLinks (requested);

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
