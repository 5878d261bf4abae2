#include "library/NativeFile.h"

#if JUCE_WINDOWS
 #include <windows.h>
#endif

std::FILE* NativeFile::open (const juce::File& file, const char* mode)
{
   #if JUCE_WINDOWS
    // The narrow fopen reads the path in the ANSI code page, not as UTF-8.
    return _wfopen (file.getFullPathName().toWideCharPointer(), juce::String (mode).toWideCharPointer());
   #else
    return std::fopen (file.getFullPathName().toRawUTF8(), mode);
   #endif
}

bool NativeFile::replace (const juce::File& source, const juce::File& target)
{
   #if JUCE_WINDOWS
    // Windows' rename refuses an existing target. Without MOVEFILE_COPY_ALLOWED the move stays a
    // rename within the folder.
    return MoveFileExW (source.getFullPathName().toWideCharPointer(), target.getFullPathName().toWideCharPointer(),
                        MOVEFILE_REPLACE_EXISTING) != 0;
   #else
    return std::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
   #endif
}
