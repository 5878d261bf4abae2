// Sends a generated update file of many small messages to the simulated synthesizer through
// the whole program path (page, transfer thread, virtual ports, the synthesizer acknowledging
// on its own thread, the posted message, the event) and reports how fast it went.
//
// Run under an X display (xvfb-run -a FirmwareTransferBenchmark [messages]).

#include "DesktopWindows.h"
#include "TestHelpers.h"

#include "app/CorvaneEditor.h"
#include "app/MasterTabComponent.h"
#include "firmware/FirmwareUpdatePage.h"
#include "library/Dialogs.h"
#include "midi/MidiManager.h"
#include "sim/SimulatedSynth.h"
#include "sim/VirtualMidiPortLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace
{
    // Used when no count is given on the command line; with 10000 data messages the file is 17 +
    // 10000 × 16 + 9 = 160026 bytes.
    constexpr int defaultMessageCount = 10000;
    // Bytes between F0 and F7 in each data message: five header bytes plus nine filler bytes, so
    // each message is 16 bytes on the wire.
    constexpr int dataBytesPerMessage = 14;
    // Standard MIDI serial framing: ten bits per byte at 31250 bits per second gives 3125 bytes
    // per second.
    constexpr double cableBitsPerSecond = 31250.0;
    constexpr double bitsPerByte = 10.0;
    // Name of the extra output the program is switched to, so that every message passes through
    // the tap.
    constexpr auto tapPortName = "Timing Tap";

    /** Chooses the benchmark's file, records the outcome box and ends the message loop on it. */
    class BenchmarkDialogs final : public Dialogs
    {
    public:
        juce::File file;
        juce::String outcome;

        void showMessageBoxAsync (juce::MessageBoxIconType, const juce::String& title, const juce::String& message,
                                  const juce::String&, juce::Component*) override
        {
            // Only the outcome box ends the run; boxes with other titles are ignored and the loop
            // keeps going.
            if (title == "Firmware Update")
            {
                outcome = message;
                // Ends the runDispatchLoop call in runBenchmark, which is what stops the timing.
                juce::MessageManager::getInstance()->stopDispatchLoop();
            }
        }

        // Never calls its callback, so no confirmation is ever answered.
        void showOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String&, const juce::String&,
                              const juce::String&, juce::Component*, std::function<void (bool)>) override {}

        bool browseForFileToOpen (const juce::String&, const juce::File&, const juce::String&, juce::File& chosen) override
        {
            // Load gets the benchmark's file without any dialog being shown.
            chosen = file;
            return true;
        }

        bool browseForFileToSave (const juce::String&, const juce::File&, const juce::String&, bool, juce::File&) override
        {
            return false;
        }
    };

    /** An output between the program and the synthesizer that notes when each message was
        made (its time stamp, set just before the send) and passes it on. */
    struct TimingTap
    {
        // Guards sendTimes, because the sends are recorded by whichever thread sends while the
        // message thread clears and copies the list.
        std::mutex lock;
        std::vector<double> sendTimes;
        std::unique_ptr<MidiPortLayer::Output> synthOutput;

        void pass (const juce::MidiMessage& message)
        {
            {
                const std::lock_guard<std::mutex> guard (lock);
                // Time stamps are in seconds: the results multiply them by 1e6 to get
                // microseconds.
                sendTimes.push_back (message.getTimeStamp());
            }

            synthOutput->sendMessageNow (message);
        }
    };

    std::vector<juce::uint8> makeUpdateFile (int numDataMessages)
    {
        // Start message with 0x02 and 0x00 where UpdateFile::startMessage puts the major and minor
        // version.
        std::vector<juce::uint8> bytes { 0xF0, 0x3E, 0x22, 0x11, 0x15, 0x00, 0x00, 0x00,
                                         0x01, 0x02, 0x03, 0x04, 0x02, 0x00, 0x05, 0x06, 0xF7 };

        for (int i = 0; i < numDataMessages; ++i)
        {
            bytes.insert (bytes.end(), { 0xF0, 0x3E, 0x22, 0x11, 0x17, 0x00 });

            for (int b = 5; b < dataBytesPerMessage; ++b)
                bytes.push_back ((juce::uint8) ((i + b) & 0x7F));

            bytes.push_back (0xF7);
        }

        bytes.insert (bytes.end(), { 0xF0, 0x3E, 0x22, 0x11, 0x16, 0x00, 0x00, 0x00, 0xF7 });
        return bytes;
    }

    void click (juce::Button& button)
    {
        bool delivered = false;
        button.triggerClick();
        // Queued after the click, so once this has run, the work the click posted has been
        // dispatched too.
        juce::MessageManager::callAsync ([&delivered] { delivered = true; });
        pumpUntil ([&delivered] { return delivered; });
    }

    double percentile (std::vector<double> values, double fraction)
    {
        std::sort (values.begin(), values.end());
        // Rounds to the nearest index: for 10000 values at 0.99, 0.99 × 9999 + 0.5 = 9899.51 gives
        // index 9899, and 1.0 gives the maximum; callers must not pass an empty list.
        const auto index = (size_t) juce::jlimit (0.0, (double) values.size() - 1, fraction * (double) (values.size() - 1) + 0.5);
        return values[index];
    }

    int runBenchmark (int numDataMessages)
    {
        BenchmarkDialogs dialogs;
        // Installed for the whole run and cleared before `dialogs` goes out of scope.
        Dialogs::setInstance (&dialogs);

        VirtualMidiPortLayer ports;
        SimulatedSynth synth (ports);
        TimingTap tap;
        // The tap forwards to the first output the port layer lists before the tap itself is
        // added.
        tap.synthOutput = ports.openOutput (ports.getOutputs()[0].identifier);
        ports.addOutput (tapPortName, [&tap] (const juce::MidiMessage& message) { tap.pass (message); });

        MidiManager midiManager (ports);
        auto editor = std::make_unique<CorvaneEditor> (&midiManager);
        auto& page = *editor->getTabs()->getFirmwarePage();

        if (! pumpUntil ([&] { return midiManager.hasOutput() && midiManager.getSynthInputIndex() != 0; }))
        {
            std::fprintf (stderr, "the simulated synthesizer's ports were not chosen\n");
            return 1;
        }

        // Synchronous notification makes the switch take effect before any firmware message is
        // sent.
        editor->getMidiOutputCombo().setText (tapPortName, juce::sendNotificationSync);

        const auto contents = makeUpdateFile (numDataMessages);
        juce::TemporaryFile file (".syx");
        file.getFile().replaceWithData (contents.data(), contents.size());
        dialogs.file = file.getFile();

        click (page.getStartProcessButton());

        for (int step : { 1, 2, 3 })
            click (page.getStepToggle (step));

        click (page.getSystemInformationButton());
        pumpUntil ([&page] { return page.getLoadButton().isEnabled(); });
        click (page.getLoadButton());
        click (page.getStepToggle (6));

        if (! page.getStartUpdateButton().isEnabled())
        {
            std::fprintf (stderr, "the wizard did not reach Start Update\n");
            return 1;
        }

        {
            const std::lock_guard<std::mutex> guard (tap.lock);
            // The system information request also went through the tap; clearing here leaves only
            // the transfer's messages.
            tap.sendTimes.clear();
        }

        const auto started = juce::Time::getMillisecondCounterHiRes();
        // Not pumped here: the dispatch loop below delivers the click.
        page.getStartUpdateButton().triggerClick();

        // The blocking loop: it sleeps in the event wait until something is posted, so the
        // acknowledgements reach the page as soon as they arrive.
        juce::MessageManager::getInstance()->runDispatchLoop();
        const auto elapsedMs = juce::Time::getMillisecondCounterHiRes() - started;

        std::vector<double> sendTimes;

        {
            const std::lock_guard<std::mutex> guard (tap.lock);
            sendTimes = tap.sendTimes;
        }

        const auto received = synth.getFirmwareReceiver().getReceivedBytes();
        const auto ackTimes = synth.getFirmwareReceiver().getAckTimes();
        // The data messages plus the start and end messages; the exit code requires exactly this
        // many sends.
        const int numMessages = numDataMessages + 2;

        std::vector<double> overheadsUs, programUs;

        for (size_t i = 1; i < sendTimes.size(); ++i)
            overheadsUs.push_back ((sendTimes[i] - sendTimes[i - 1]) * 1.0e6);

        // The program's own share: from the acknowledgement leaving the synthesizer to the
        // next message leaving the program.
        for (size_t i = 1; i < sendTimes.size() && i - 1 < ackTimes.size(); ++i)
            programUs.push_back ((sendTimes[i] * 1000.0 - ackTimes[i - 1]) * 1000.0);

        // Zero with fewer than two sends, which the rate and ratio below check to avoid dividing
        // by zero.
        const double sendingSeconds = sendTimes.size() > 1 ? sendTimes.back() - sendTimes.front() : 0.0;
        // For 160026 bytes this is 160026 × 10 / 31250 ≈ 51.2 seconds.
        const double cableSeconds = (double) contents.size() * bitsPerByte / cableBitsPerSecond;

        std::printf ("Firmware transfer through the program to the zero-latency simulated synthesizer\n");
        // Newlines are flattened so the outcome stays on one report line.
        std::printf ("  outcome:                    %s\n", dialogs.outcome.replace ("\n", " ").toRawUTF8());
        std::printf ("  file:                       %d messages, %d bytes; received intact: %s\n",
                     numMessages, (int) contents.size(), received == contents ? "yes" : "NO");
        std::printf ("  click to outcome box:       %.1f ms\n", elapsedMs);
        std::printf ("  first to last send:         %.1f ms\n", sendingSeconds * 1000.0);
        // Counts the gaps between sends, not the sends, over the sending time.
        std::printf ("  messages per second:        %.0f\n", sendingSeconds > 0 ? (double) (sendTimes.size() - 1) / sendingSeconds : 0.0);

        if (! overheadsUs.empty())
        {
            std::printf ("  overhead per message (send to next send):\n");
            std::printf ("    median:                   %.1f us\n", percentile (overheadsUs, 0.5));
            std::printf ("    99th percentile:          %.1f us\n", percentile (overheadsUs, 0.99));
            std::printf ("    maximum:                  %.1f us\n", percentile (overheadsUs, 1.0));
        }

        if (! programUs.empty())
            std::printf ("  of which the program's (acknowledgement sent to next send): median %.1f us, 99th percentile %.1f us\n",
                         percentile (programUs, 0.5), percentile (programUs, 0.99));

        std::printf ("  same bytes on a 31,250-baud MIDI cable: %.1f ms (%.1f times the program's time)\n",
                     cableSeconds * 1000.0, sendingSeconds > 0 ? cableSeconds / sendingSeconds : 0.0);

        // The editor goes while the dialogs and MIDI objects it was given still exist.
        editor.reset();
        Dialogs::setInstance (nullptr);
        // Success needs both the exact bytes at the synthesizer and one send per message.
        return received == contents && (int) sendTimes.size() == numMessages ? 0 : 1;
    }
}

int main (int argc, char** argv)
{
    // A non-numeric or non-positive argument parses to zero or below and is raised to one message.
    const int numDataMessages = argc > 1 ? juce::jmax (1, juce::String (argv[1]).getIntValue()) : defaultMessageCount;

    int result = 0;

    {
        // JUCE is initialised only within this scope, which also encloses the benchmark's windows.
        juce::ScopedJuceInitialiser_GUI juce;
        prepareDesktopForWindows();
        result = runBenchmark (numDataMessages);
    }

    // Deletes any DeletedAtShutdown objects still alive after the initialiser's scope has closed.
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
