// State blobs that once hurt the processor (found by the state fuzz target), and the ones that
// must still restore next to them. Each hostile blob must leave the state as it was; the first
// also needs the AddressSanitizer build to show the overrun it used to cause.

#include "engine/TemplateProcessor.h"

#include "support/StateBlob.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace
{
using KestraniTest::blobWithText;

juce::MemoryBlock blobWithBytes (const void* bytes, size_t size)
{
    juce::MemoryBlock blob;
    juce::MemoryOutputStream out (blob, false);
    out.write ("VC2!", 4);
    out.writeInt ((int) size);
    out.write (bytes, size);
    out.writeByte (0);
    out.flush();
    return blob;
}

float value (TemplateProcessor& processor, const char* id)
{
    return processor.valueTreeState.getRawParameterValue (id)->load();
}

void setValue (TemplateProcessor& processor, const char* id, float newValue)
{
    auto* parameter = processor.valueTreeState.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (newValue));
}

juce::MemoryBlock saved (TemplateProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

/** Restores on another thread and gives up waiting after a while, so that a parser that loops
    fails this test instead of hanging the suite. The processor is then left to the loop. */
bool restoresWithin (std::chrono::seconds limit, TemplateProcessor* processor, const juce::MemoryBlock& blob)
{
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    auto copy = std::make_shared<juce::MemoryBlock> (blob);

    std::thread ([processor, copy, done]
    {
        processor->setStateInformation (copy->getData(), (int) copy->getSize());
        done->set_value();
    }).detach();

    return finished.wait_for (limit) == std::future_status::ready;
}

TEST (HostileState, CutOffUtf8SequenceIsRefusedWithoutReadingPastTheText)
{
    TemplateProcessor processor;
    setValue (processor, "FILTER_CUTOFF", 0.3f);

    // A well-formed document up to a lead byte that promises more bytes than the text holds.
    const char text[] = "<?xml version=\"1.0\"?><valuetree><PARAM id=\"FILTER_CUTOFF\" value=\"0.8\"/><PARAM id=\"\xff\xff\xff";
    const auto blob = blobWithBytes (text, sizeof (text) - 1);
    processor.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_FLOAT_EQ (value (processor, "FILTER_CUTOFF"), 0.3f);
}

/** Restores a blob that once hung the parser, on a thread of its own: it must come back within
    20 s and leave FILTER_CUTOFF as it was. */
void expectRefusedWithoutHanging (const juce::String& xmlText)
{
    auto* processor = new TemplateProcessor();
    setValue (*processor, "FILTER_CUTOFF", 0.3f);

    const auto blob = blobWithText (xmlText);

    if (! restoresWithin (std::chrono::seconds (20), processor, blob))
    {
        ADD_FAILURE() << "setStateInformation did not return within 20 s";
        return; // the processor still belongs to the looping thread
    }

    EXPECT_FLOAT_EQ (value (*processor, "FILTER_CUTOFF"), 0.3f);
    delete processor;
}

TEST (HostileState, ProcessingInstructionInsideAnElementIsRefusedAndDoesNotHang)
{
    expectRefusedWithoutHanging ("<?xml version=\"1.0\"?> <valuetree><PARAM id=\"FILTER_CUTOFF\" value=\"0.8\"/>"
                                 "<?x?>text</valuetree>");
}

TEST (HostileState, DeeplyNestedElementsAreRefusedWithoutOverflowingTheStack)
{
    TemplateProcessor processor;
    setValue (processor, "FILTER_CUTOFF", 0.3f);

    juce::String text ("<?xml version=\"1.0\"?><valuetree><PARAM id=\"FILTER_CUTOFF\" value=\"0.8\"/>");
    text << juce::String::repeatedString ("<a>", 300000) << juce::String::repeatedString ("</a>", 300000) << "</valuetree>";
    const auto blob = blobWithText (text);
    processor.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_FLOAT_EQ (value (processor, "FILTER_CUTOFF"), 0.3f);
}

TEST (HostileState, RepeatedAttributeRestoresTheFirstAndSavesWhatItRestored)
{
    TemplateProcessor processor, mirror;

    const auto blob = blobWithText ("<?xml version=\"1.0\"?> <valuetree>"
                                    "<PARAM id=\"FILTER_CUTOFF\" value=\"0.25\" value=\"0.75\"/></valuetree>");
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_FLOAT_EQ (value (processor, "FILTER_CUTOFF"), 0.25f);

    const auto again = saved (processor);
    mirror.setStateInformation (again.getData(), (int) again.getSize());
    EXPECT_FLOAT_EQ (value (mirror, "FILTER_CUTOFF"), 0.25f);
}

// The checks before parsing must not refuse what a real state holds.
TEST (HostileState, OrdinaryBlobsStillRestore)
{
    TemplateProcessor processor, mirror;
    setValue (processor, "FILTER_CUTOFF", 0.3f);
    setValue (processor, "MSTR_PAN", -0.4f);
    processor.valueTreeState.state.getOrCreateChildWithName ("preset_state", nullptr)
        .setProperty ("CurrentPreset", juce::String (juce::CharPointer_UTF8 ("Br\xc3\xbc<ck> & \"R\xc3\xa4um\" \xe2\x99\xaa")), nullptr);

    const auto blob = saved (processor);
    mirror.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_FLOAT_EQ (value (mirror, "FILTER_CUTOFF"), 0.3f);
    EXPECT_FLOAT_EQ (value (mirror, "MSTR_PAN"), -0.4f);
    EXPECT_EQ (mirror.valueTreeState.state.getChildWithName ("preset_state")["CurrentPreset"].toString(),
               processor.valueTreeState.state.getChildWithName ("preset_state")["CurrentPreset"].toString());

    // Comments, CDATA and a second declaration before the root are all fine.
    const auto commented = blobWithText ("<?xml version=\"1.0\"?> <?other thing?> <!-- made by hand -->"
                                         "<valuetree><!-- <PARAM> --><PARAM id=\"FILTER_CUTOFF\" value=\"0.6\"/>"
                                         "<![CDATA[ <a><b> ]]></valuetree>");
    mirror.setStateInformation (commented.getData(), (int) commented.getSize());
    EXPECT_FLOAT_EQ (value (mirror, "FILTER_CUTOFF"), 0.6f);
}
} // namespace

namespace
{
// Found by the fuzz targets in both the state and the preset path: a damaged attribute ends the
// parser's reading of a tag early, so what follows is element content to it, while a scan that
// tracks quotes still sees a quoted value. A processing instruction in there made the parser
// loop for ever.
TEST (HostileState, ProcessingInstructionAfterADamagedAttributeIsRefusedAndDoesNotHang)
{
    expectRefusedWithoutHanging ("<?xml version=\"1.0\"?> <valuetree><PARAM id=\"FILTER_CUTOFF\" value=\"0.8\"/>"
                                 "<PARAM id=\"MSTR_MIX\" va#ue=\"0.5<?xml version=\"1.0\"?>x\"/></valuetree>");
}

// A document type may define entities, which the parser expands in place; one holding markup
// would nest elements the scan never sees.
// Found by the state fuzz target: an exponent too long for the int JUCE's number reader gathers
// it in (undefined behaviour under UndefinedBehaviorSanitizer). Such a value is refused and the
// parameter keeps its own; an exponent with leading zeros is still a number.
TEST (HostileState, ValuesWithHugeExponentsAreRefused)
{
    TemplateProcessor processor;
    for (const auto& [text, expected] : { std::pair { "1e99999999999", 0.3f }, { "5e-99999999999", 0.3f },
                                          { "-1E+4294967296", 0.3f }, { "25e-0000000002", 0.25f } })
    {
        setValue (processor, "MSTR_MIX", 0.3f);
        const auto blob = blobWithText (juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<valuetree><PARAM id=\"MSTR_MIX\" value=\"")
                                        + text + "\"/></valuetree>");
        processor.setStateInformation (blob.getData(), (int) blob.getSize());
        EXPECT_FLOAT_EQ (value (processor, "MSTR_MIX"), expected) << text;
    }
}

TEST (HostileState, DocumentTypeWithEntitiesIsRefused)
{
    TemplateProcessor processor;
    setValue (processor, "FILTER_CUTOFF", 0.3f);

    const auto blob = blobWithText ("<?xml version=\"1.0\"?><!DOCTYPE valuetree [ <!ENTITY e \"0.8\"> ]>"
                                    "<valuetree><PARAM id=\"FILTER_CUTOFF\" value=\"&e;\"/></valuetree>");
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_FLOAT_EQ (value (processor, "FILTER_CUTOFF"), 0.3f);
}
} // namespace
