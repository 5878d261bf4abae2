#include "RecordingPortLayer.h"
#include "ScriptedDialogs.h"
#include "TestHelpers.h"

#include "app/CorvaneEditor.h"
#include "app/CorvaneEditorApplication.h"
#include "firmware/DefaultTypeface.h"
#include "midi/MidiManager.h"
#include "sim/SimulatedSynth.h"

#include <gtest/gtest.h>

namespace
{
    /** Logged ports with a simulated synthesizer on them, as in the simulator build. */
    struct Rig
    {
        RecordingPortLayer ports;
        SimulatedSynth synth { ports.virtualPorts() };
    };

    /** Notes in the port log when the window's content goes. */
    struct DeletionWatcher final : public juce::ComponentListener
    {
        explicit DeletionWatcher (RecordingPortLayer& logTo) : log (logTo) {}
        void componentBeingDeleted (juce::Component&) override { log.record ("content deleted"); }
        RecordingPortLayer& log;
    };

    /** The window's native frame; none where the system gives it none (the tests' bare X
        server). The window's resize limits count it. */
    juce::BorderSize<int> nativeFrame (juce::Component& window)
    {
        auto* peer = window.getPeer();
        const auto frame = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize();
        return frame ? *frame : juce::BorderSize<int>();
    }

    /** The application object as the framework's entry point makes it, without running its loop. */
    class ApplicationTest : public ::testing::Test
    {
    protected:
        ApplicationTest()
        {
            // The framework's application base expects to run in a program that has a factory.
            juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };

            app = std::make_unique<CorvaneEditorApplication> ([this]
            {
                rig = std::make_shared<Rig>();
                return std::shared_ptr<MidiPortLayer> (rig, &rig->ports);
            });
        }

        ~ApplicationTest() override
        {
            app->shutdown();
            app.reset();
            juce::JUCEApplicationBase::createInstance = nullptr;
        }

        std::unique_ptr<CorvaneEditorApplication> app;
        std::shared_ptr<Rig> rig;
    };
}

TEST_F (ApplicationTest, IsASingleInstanceNamedVorselManager101)
{
    EXPECT_EQ (app->getApplicationName(), "Vorsel Manager");
    EXPECT_EQ (app->getApplicationVersion(), "1.0.1");
    EXPECT_FALSE (app->moreThanOneInstanceAllowed());
    EXPECT_EQ (juce::JUCEApplicationBase::getInstance(), app.get());
}

TEST_F (ApplicationTest, OpensOneWindowAt1024By640CentredWithNativeTitleBar)
{
    app->initialise ("--ignored -x file.syx");

    auto* window = app->getMainWindow();
    ASSERT_NE (window, nullptr);
    ASSERT_NE (app->getMidiManager(), nullptr);

    // The resize limits hold for the whole window, its native frame included: on Windows the
    // frame takes its part of the 640 pixels; the tests' bare X server gives the window none.
    const int frameHeight = nativeFrame (*window).getTopAndBottom();

    EXPECT_EQ (window->getName(), "Vorsel Manager");
    EXPECT_EQ (window->getWidth(), 1024);
    EXPECT_EQ (window->getHeight(), 640 - frameHeight);
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->isOnDesktop());
    EXPECT_TRUE (window->isUsingNativeTitleBar());
    EXPECT_TRUE (window->isResizable());
    EXPECT_EQ (window->getBackgroundColour(),
               juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));

    const auto flags = window->getDesktopWindowStyleFlags();

    for (const auto flag : { juce::ComponentPeer::windowHasMinimiseButton, juce::ComponentPeer::windowHasMaximiseButton,
                             juce::ComponentPeer::windowHasCloseButton, juce::ComponentPeer::windowHasTitleBar,
                             juce::ComponentPeer::windowIsResizable })
        EXPECT_NE (flags & flag, 0) << flag;

    for (auto* child : window->getChildren())
        EXPECT_EQ (dynamic_cast<juce::ResizableCornerComponent*> (child), nullptr);

    auto* content = dynamic_cast<CorvaneEditor*> (window->getContentComponent());
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (content->getBounds(), juce::Rectangle<int> (0, 0, 1024, 640 - frameHeight));

    // Centred across for its width; the limits then made it 40 pixels taller.
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_NEAR (window->getScreenBounds().getCentreX(), area.getCentreX(), 1);
    EXPECT_NEAR (window->getScreenY(), area.getCentreY() - 300, 1);

    // Text in the default sans-serif font is drawn, whether or not "Avenir Next" is installed.
    auto typeface = juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont (juce::Font());
    ASSERT_NE (typeface, nullptr);
    EXPECT_GT (typeface->getStringWidth ("Firmware Upgrade"), 0.0f);

    if (juce::Font::findAllTypefaceNames().contains ("Avenir Next"))
    {
        EXPECT_EQ (typeface->getName(), "Avenir Next");
    }
}

TEST_F (ApplicationTest, WindowSizeStaysWithinItsLimits)
{
    app->initialise ({});
    auto* window = app->getMainWindow();
    ASSERT_NE (window, nullptr);

    auto* limits = window->getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 496);
    EXPECT_EQ (limits->getMinimumHeight(), 640);
    EXPECT_EQ (limits->getMaximumWidth(), 1296);
    EXPECT_EQ (limits->getMaximumHeight(), 1180);

    const struct { int w, h, expectedW, expectedH; } cases[] {
        { 100, 100, 496, 640 },
        { 4000, 4000, 1296, 1180 },
        { 495, 1181, 496, 1180 },
        { 800, 700, 800, 700 },
    };

    // The sizes are the whole window's, its native frame included (Windows; the tests' bare X
    // server gives the window none): the limits hold for the frame, the content gets the rest.
    const auto frame = nativeFrame (*window);
    const int frameW = frame.getLeftAndRight(), frameH = frame.getTopAndBottom();

    for (const auto& c : cases)
    {
        window->setBoundsConstrained ({ 10, 10, c.w - frameW, c.h - frameH });
        EXPECT_EQ (window->getWidth(), c.expectedW - frameW) << c.w << "x" << c.h;
        EXPECT_EQ (window->getHeight(), c.expectedH - frameH) << c.w << "x" << c.h;
        EXPECT_EQ (window->getContentComponent()->getBounds(),
                   juce::Rectangle<int> (0, 0, c.expectedW - frameW, c.expectedH - frameH));
    }
}

TEST_F (ApplicationTest, TheLoopsFirstMessagesOpenTheSimulatedSynthesizersPorts)
{
    app->initialise ({});
    auto* midiManager = app->getMidiManager();
    ASSERT_NE (midiManager, nullptr);
    EXPECT_EQ (midiManager->getSynthInputIndex(), 0);
    EXPECT_FALSE (midiManager->hasOutput());

    ASSERT_TRUE (pumpUntil ([midiManager] { return midiManager->hasOutput(); }));
    EXPECT_EQ (midiManager->getSynthInputIndex(), 1);
    EXPECT_TRUE (rig->ports.isInputEnabled (SimulatedSynth::defaultPortName));
}

TEST_F (ApplicationTest, CloseButtonQuitsAtOnceWithoutAsking)
{
    ScriptedDialogs dialogs;
    app->initialise ({});
    ASSERT_NE (app->getMainWindow(), nullptr);
    ASSERT_FALSE (juce::MessageManager::getInstance()->hasStopMessageBeenSent());

    app->getMainWindow()->closeButtonPressed();

    EXPECT_TRUE (juce::MessageManager::getInstance()->hasStopMessageBeenSent());
    EXPECT_TRUE (dialogs.getRequests().empty());
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F (ApplicationTest, ShutdownDeletesTheWindowFirstThenTheMidiLink)
{
    app->initialise ({});
    ASSERT_TRUE (pumpUntil ([this] { return app->getMidiManager()->hasOutput(); }));

    DeletionWatcher watcher (rig->ports);
    juce::Component::SafePointer<juce::Component> content (app->getMainWindow()->getContentComponent());
    content->addComponentListener (&watcher);

    app->shutdown();

    EXPECT_EQ (app->getMainWindow(), nullptr);
    EXPECT_EQ (app->getMidiManager(), nullptr);
    EXPECT_EQ (content.getComponent(), nullptr);

    const auto log = rig->ports.getLog();
    const auto deleted = log.indexOf ("content deleted");
    const auto left = log.indexOf ("remove '" + juce::String (SimulatedSynth::defaultPortName) + "'");
    const auto closed = log.indexOf ("close virtual-output-0");

    ASSERT_GE (deleted, 0) << log.joinIntoString (", ");
    EXPECT_GT (left, deleted) << log.joinIntoString (", ");
    EXPECT_GT (closed, left) << log.joinIntoString (", ");
}

TEST (DefaultTypeface, AvenirNextIsChosenOnlyWhereItIsInstalled)
{
    EXPECT_EQ (DefaultTypeface::choose ({ "DejaVu Sans", "Avenir Next", "Liberation Sans" }), "Avenir Next");
    EXPECT_EQ (DefaultTypeface::choose ({ "DejaVu Sans", "Avenir", "avenir next" }), juce::String());
    EXPECT_EQ (DefaultTypeface::choose ({}), juce::String());
}
