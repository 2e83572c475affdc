/*
 * Pins down the saved state as bytes and as behaviour: how a fresh blob is laid out, what a
 * restore brings back, and which blobs it must ignore. Blobs come from a processor's own save,
 * from hand-written XML wrapped by blobWithText, or from a stored fixture. They go in through
 * setStateInformation, and the result is read back as parameter values, as tree properties or as a
 * second save. Comparing whole saves works because equal states give equal bytes.
 */
#include "support/Parameters.h"
#include "support/StateBlob.h"

#include <gtest/gtest.h>

#include <cmath>

using KestraniTest::blobWithText;
using KestraniTest::parameterValue;
using KestraniTest::savedState;
using KestraniTest::setParameter;

TEST (SavedState, FreshBlobIsJucesWrappedSingleLineXml)
{
    TemplateProcessor processor;
    const auto blob = savedState (processor);
    const auto* bytes = static_cast<const char*> (blob.getData());

    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (std::string (bytes, 4), "VC2!");

    // Bytes 4 to 7 hold the text's length in bytes, without the closing zero. The blob is
    // therefore 8 + length + 1 bytes: a text of 100 bytes gives a blob of 109.
    const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);
    EXPECT_EQ ((size_t) length, blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    // The second argument is a limit in characters while length counts bytes. The two agree for
    // ASCII text; for anything longer in bytes than in characters, the closing zero checked above
    // ends the read.
    const juce::String text (juce::CharPointer_UTF8 (bytes + 8), (size_t) length);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <valuetree>"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    int params = 0;
    for (auto* child : xml->getChildIterator())
        if (child->hasTagName ("PARAM"))
            ++params;
    // The count is exact, so adding or removing a saved parameter means changing it here. Other
    // children, such as preset_state, are not counted.
    EXPECT_EQ (params, 62);
    EXPECT_NE (xml->getChildByName ("preset_state"), nullptr);
}

TEST (SavedState, RoundTripRestoresParametersAndExtraChildren)
{
    TemplateProcessor source;
    setParameter (source, "DECIMATOR", 0.4321f);
    setParameter (source, "FORMANT_MODE", 3.0f);
    setParameter (source, "MSTR_PAN", -0.5f);
    setParameter (source, "LFO_RATEB", 0.77f);
    // These children belong to no parameter, so they survive only if the whole tree is saved and
    // restored. The null undo manager keeps the edits out of the undo history.
    source.valueTreeState.state.getOrCreateChildWithName ("preset_state", nullptr).setProperty ("CurrentPreset", "Rusty Choir", nullptr);
    auto lastSize = source.valueTreeState.state.getOrCreateChildWithName ("lastSize", nullptr);
    lastSize.setProperty ("width", 945, nullptr);
    lastSize.setProperty ("height", 960, nullptr);

    const auto blob = savedState (source);

    TemplateProcessor restored;
    restored.setStateInformation (blob.getData(), (int) blob.getSize());

    for (auto* parameter : source.getParameters())
    {
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);
        SCOPED_TRACE (withId->getParameterID());
        // Each value has been through text and back, so the comparison allows the few units of
        // rounding that EXPECT_FLOAT_EQ tolerates. The loop covers all parameters, including those
        // left at their defaults.
        EXPECT_FLOAT_EQ (parameterValue (restored, withId->getParameterID().toRawUTF8()),
                         parameterValue (source, withId->getParameterID().toRawUTF8()));
    }

    EXPECT_EQ (restored.valueTreeState.state.getChildWithName ("preset_state")["CurrentPreset"].toString(), "Rusty Choir");
    // The state travelled as XML text, so the cast is what turns "945" back into the number 945.
    EXPECT_EQ ((int) restored.valueTreeState.state.getChildWithName ("lastSize")["width"], 945);
    EXPECT_EQ ((int) restored.valueTreeState.state.getChildWithName ("lastSize")["height"], 960);

    // Saving the restored state gives the same bytes back.
    EXPECT_EQ (savedState (restored), blob);
}

TEST (SavedState, RootNameIsComparedWithoutLetterCase)
{
    TemplateProcessor processor;
    const auto blob = blobWithText ("<VALUETREE><PARAM id=\"MSTR_MIX\" value=\"0.25\"/></VALUETREE>");
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_FLOAT_EQ (parameterValue (processor, "MSTR_MIX"), 0.25f);
}

TEST (SavedState, BlobsThatCannotBeUsedChangeNothing)
{
    TemplateProcessor reference;
    const auto untouched = savedState (reference);

    auto valid = blobWithText ("<valuetree><PARAM id=\"MSTR_MIX\" value=\"0.25\"/></valuetree>");
    auto damagedMagic = valid;
    // The magic now reads "VX2!" while the length and text stay intact, so only the magic check
    // can refuse this blob.
    static_cast<char*> (damagedMagic.getData())[1] = 'X';
    auto zeroLength = valid;
    // The header now announces no text although the text still follows it.
    std::memset (static_cast<char*> (zeroLength.getData()) + 4, 0, 4);

    // Eight bytes are a complete header with nothing behind it. Cutting 12 bytes breaks the
    // closing tag, which is itself 12 characters long, so the root element never closes while the
    // header still gives the full length.
    const std::vector<std::pair<const char*, juce::MemoryBlock>> cases {
        { "empty", juce::MemoryBlock() },
        { "eight bytes", juce::MemoryBlock (valid.getData(), 8) },
        { "damaged magic", damagedMagic },
        { "zero length", zeroLength },
        { "truncated text", juce::MemoryBlock (valid.getData(), valid.getSize() - 12) },
    };

    for (const auto& [name, blob] : cases)
    {
        SCOPED_TRACE (name);
        // A new processor for each case keeps a blob that was wrongly accepted from affecting the
        // cases after it.
        TemplateProcessor processor;
        processor.setStateInformation (blob.getData(), (int) blob.getSize());
        EXPECT_EQ (savedState (processor), untouched);
    }
}

TEST (SavedState, MissingParamElementsKeepTheirCurrentValues)
{
    TemplateProcessor processor;
    setParameter (processor, "FILTER_RESONANCE", 0.6f);

    const auto blob = blobWithText ("<valuetree><PARAM id=\"MSTR_MIX\" value=\"0.25\"/><preset_state/></valuetree>");
    processor.setStateInformation (blob.getData(), (int) blob.getSize());

    // A restore does not reset what the blob leaves out: MSTR_MIX has a PARAM and becomes 0.25,
    // while FILTER_RESONANCE has none and stays at the 0.6 set above.
    EXPECT_FLOAT_EQ (parameterValue (processor, "MSTR_MIX"), 0.25f);
    EXPECT_FLOAT_EQ (parameterValue (processor, "FILTER_RESONANCE"), 0.6f);
}

TEST (SavedState, RootInAnotherLetterCaseIsStoredUnderTheStateType)
{
    TemplateProcessor processor;
    const auto blob = blobWithText ("<ValueTree><PARAM id=\"MSTR_MIX\" value=\"0.5\"/></ValueTree>");
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (processor.valueTreeState.state.getType().toString(), "valuetree");
    // The type alone would pass a refused restore too.
    EXPECT_FLOAT_EQ (parameterValue (processor, "MSTR_MIX"), 0.5f);
}

TEST (SavedState, RestoreClearsTheUndoHistory)
{
    TemplateProcessor processor;
    processor.undoManager.beginNewTransaction();
    setParameter (processor, "MSTR_OUT", 0.5f);
    // The parameter tree writes values into its state tree on its own timer; copyState flushes them.
    processor.valueTreeState.copyState();
    ASSERT_TRUE (processor.undoManager.canUndo()) << "nothing to undo: the test would pass without a restore";
    // Saved after the change, the blob holds the values the processor already has. The history
    // must therefore be emptied by the restore itself, not by some value that changes with it.
    const auto blob = savedState (processor);
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST (SavedState, BlobFromAnEarlierBuildStillRestores)
{
    const auto fixture = juce::File (KESTRANI_SOURCE_DIR).getChildFile ("tests/fixtures/state-1.0.0.bin");
    juce::MemoryBlock blob;
    // Without the fixture the blob would be empty and the checks below would fail for the wrong
    // reason, so the test stops here and prints the path.
    ASSERT_TRUE (fixture.loadFileAsData (blob)) << fixture.getFullPathName();

    TemplateProcessor processor;
    processor.setStateInformation (blob.getData(), (int) blob.getSize());

    // The fixture was saved with these settings.
    EXPECT_NEAR (parameterValue (processor, "DECIMATOR"), 0.5f, 1.0e-6f);
    // Whole-number settings survive exactly and are compared exactly. A value such as -0.3 has no
    // exact float, hence the tolerance on the continuous ones.
    EXPECT_EQ (parameterValue (processor, "FILTER_MODE"), 1.0f);
    EXPECT_EQ (parameterValue (processor, "FORMANT_MODE"), 2.0f);
    EXPECT_NEAR (parameterValue (processor, "MSTR_PAN"), -0.3f, 1.0e-6f);
    EXPECT_EQ (parameterValue (processor, "MOD_SOURCEB"), 2.0f);
}
