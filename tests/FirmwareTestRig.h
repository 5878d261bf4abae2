#pragma once

#include "DesktopWindows.h"
#include "ScriptedDialogs.h"
#include "TestHelpers.h"

#include "app/CorvaneEditor.h"
#include "app/MasterTabComponent.h"
#include "firmware/DemoBackgroundThread.h"
#include "firmware/FirmwareUpdatePage.h"
#include "midi/MidiManager.h"
#include "sim/SimulatedSynth.h"
#include "sim/VirtualMidiPortLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

/** The program's firmware page on virtual ports with a simulated synthesizer on them: the
    content component chooses the synthesizer's ports itself once the message loop runs. */
struct FirmwareTestRig
{
    using Bytes = SimulatedSynth::Bytes;

    FirmwareTestRig()
    {
        prepareDesktopForWindows();
        editor = std::make_unique<CorvaneEditor> (&midiManager);
        page = editor->getTabs()->getFirmwarePage();

        const bool linked = pumpUntil ([this] { return midiManager.hasOutput() && midiManager.getSynthInputIndex() != 0; });
        EXPECT_TRUE (linked);
    }

    ~FirmwareTestRig()
    {
        editor.reset();
    }

    /** Clicks as the user does: the click is delivered by the message loop. */
    static void click (juce::Button& button)
    {
        button.triggerClick();
        EXPECT_TRUE (pumpPosted());
    }

    /** Waits until everything the synthesizer sent so far has been taken in by the program. */
    void settle()
    {
        ports.waitUntilInputsIdle();
        EXPECT_TRUE (pumpPosted());
    }

    /** Start Process, the three confirmations and Get System Information, up to an open step 5. */
    void walkToLoad()
    {
        click (page->getStartProcessButton());

        for (int step : { 1, 2, 3 })
            click (page->getStepToggle (step));

        click (page->getSystemInformationButton());

        // The two replies arrive one after the other: wait for the serial number too.
        EXPECT_TRUE (pumpUntil ([this] { return page->getLoadButton().isEnabled()
                                                 && page->getSerialNumberLabel().getText() != "-"; }));
    }

    /** Chooses this file in the Load step. */
    void load (const juce::File& file)
    {
        dialogs.chooseFile (file);
        click (page->getLoadButton());
    }

    /** The whole wizard with this file, up to an enabled Start Update. */
    void walkToStart (const juce::File& file)
    {
        walkToLoad();
        load (file);
        click (page->getStepToggle (6));
        EXPECT_TRUE (page->getStartUpdateButton().isEnabled());
    }

    int numBoxes() const { return dialogs.count (ScriptedDialogs::Kind::messageBox); }

    /** Runs the message loop until another message box has been asked for, and the
        synthesizer has handled every message it was sent; returns the box. */
    ScriptedDialogs::Request awaitBox (int boxesBefore, int timeoutMs = 60000)
    {
        const bool shown = pumpUntil ([this, boxesBefore] { return numBoxes() > boxesBefore; }, timeoutMs);
        EXPECT_TRUE (shown) << "no message box appeared";

        // The transfer's last message may still be on its way through the synthesizer.
        EXPECT_TRUE (synth.waitForHandled (synth.getNumReceived()));

        if (shown)
            return *dialogs.last (ScriptedDialogs::Kind::messageBox);

        return { ScriptedDialogs::Kind::messageBox, juce::MessageBoxIconType::NoIcon, {}, {}, {}, {}, {} };
    }

    /** Starts the transfer of the accepted file and waits for its outcome box. */
    ScriptedDialogs::Request transfer (int timeoutMs = 60000)
    {
        const int before = numBoxes();
        click (page->getStartUpdateButton());
        return awaitBox (before, timeoutMs);
    }

    SimFirmwareReceiver& receiver() { return synth.getFirmwareReceiver(); }

    ScriptedDialogs dialogs;
    VirtualMidiPortLayer ports;
    SimulatedSynth synth { ports };
    MidiManager midiManager { ports };
    std::unique_ptr<CorvaneEditor> editor;
    FirmwareUpdatePage* page = nullptr;
};

/** An update file made of messages, written to a temporary file for as long as it lives. */
struct UpdateFile
{
    using Bytes = SimulatedSynth::Bytes;

    static Bytes startMessage (juce::uint8 deviceId = 0x11, juce::uint8 major = 1, juce::uint8 minor = 6)
    {
        return { 0xF0, 0x3E, 0x22, deviceId, 0x15, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, major, minor, 0x05, 0x06, 0xF7 };
    }

    /** A firmware data message of this type with this many bytes between F0 and F7. */
    static Bytes dataMessage (juce::uint8 type, size_t dataBytes)
    {
        Bytes message { 0xF0, 0x3E, 0x22, 0x11, type };

        for (size_t i = message.size() - 1; i < dataBytes; ++i)
            message.push_back ((juce::uint8) (i % 0x7F));

        message.resize (dataBytes + 1);
        message.push_back (0xF7);
        return message;
    }

    static Bytes endMessage (juce::uint8 deviceId = 0x11)
    {
        return { 0xF0, 0x3E, 0x22, deviceId, 0x16, 0x00, 0x00, 0x00, 0xF7 };
    }

    /** A start message, this many data messages of 16 bytes, an end message. */
    static Bytes standard (int numDataMessages, juce::uint8 major = 1, juce::uint8 minor = 6)
    {
        Bytes bytes = startMessage (0x11, major, minor);

        for (int i = 0; i < numDataMessages; ++i)
            append (bytes, dataMessage ((juce::uint8) (0x17 + i % 0x40), 16));

        append (bytes, endMessage());
        return bytes;
    }

    static void append (Bytes& bytes, const Bytes& more) { bytes.insert (bytes.end(), more.begin(), more.end()); }

    explicit UpdateFile (const Bytes& contents) : bytes (contents)
    {
        file.getFile().replaceWithData (bytes.data(), bytes.size());
    }

    const juce::File& getFile() const { return file.getFile(); }

    Bytes bytes;
    juce::TemporaryFile file { ".syx" };
};

/** Shortens the acknowledgement wait of the transfers started while it lives. */
struct ScopedAckWait
{
    ScopedAckWait (int milliseconds, int count) { DemoBackgroundThread::setAcknowledgementWait (milliseconds, count); }

    ~ScopedAckWait()
    {
        DemoBackgroundThread::setAcknowledgementWait (DemoBackgroundThread::defaultAckWaitMs,
                                                      DemoBackgroundThread::defaultAckWaitCount);
    }
};
