#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** What the library and the firmware page read of the main window's content component, at
    the moment they need it: the device byte of the messages they compose, the part that
    parameter changes and part edit buffers address, and the parameter-receive switch. */
class EditorSettings
{
public:
    virtual ~EditorSettings() = default;

    /** The selected device ID, 0 to 31; nothing while none is selected, and then no
        message is composed. */
    virtual std::optional<juce::uint8> getDeviceByte() const = 0;

    /** The selected part, or -1 while none is selected. */
    virtual juce::int8 getPart() const = 0;

    /** Whether received parameter changes are applied. */
    virtual bool isReceivingParameters() const = 0;
};
