#include "library/SafeFileWriter.h"

#include "library/NativeFile.h"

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
    auto* file = NativeFile::open (temporary.getFile(), "wb");

    if (file == nullptr)
        return Result::cannotOpen;

    bool written = size == 0 || std::fwrite (data, 1, size, file) == size;
    written = (std::fclose (file) == 0) && written;

    // A rename within one folder replaces the target in one step; nothing falls back to copying.
    if (! written || ! NativeFile::replace (temporary.getFile(), target))
        return Result::cannotWrite;

    return Result::written;
}
