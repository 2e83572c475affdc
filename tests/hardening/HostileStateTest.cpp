// State blobs that the checks before parsing must still restore. The documents they refuse
// are in HostileDocumentTest, run through the saved state and a preset file alike.

#include "support/Parameters.h"
#include "support/StateBlob.h"

#include <gtest/gtest.h>

using KestraniTest::blobWithText;
using KestraniTest::parameterValue;
using KestraniTest::savedState;
using KestraniTest::setParameter;

TEST (HostileState, RepeatedAttributeRestoresTheFirstAndSavesWhatItRestored)
{
    TemplateProcessor processor, mirror;

    const auto blob = blobWithText ("<?xml version=\"1.0\"?> <valuetree>"
                                    "<PARAM id=\"FILTER_CUTOFF\" value=\"0.25\" value=\"0.75\"/></valuetree>");
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_FLOAT_EQ (parameterValue (processor, "FILTER_CUTOFF"), 0.25f);

    const auto again = savedState (processor);
    mirror.setStateInformation (again.getData(), (int) again.getSize());
    EXPECT_FLOAT_EQ (parameterValue (mirror, "FILTER_CUTOFF"), 0.25f);
}

TEST (HostileState, OrdinaryBlobsStillRestore)
{
    TemplateProcessor processor, mirror;
    setParameter (processor, "FILTER_CUTOFF", 0.3f);
    setParameter (processor, "MSTR_PAN", -0.4f);
    processor.valueTreeState.state.getOrCreateChildWithName ("preset_state", nullptr)
        .setProperty ("CurrentPreset", juce::String (juce::CharPointer_UTF8 ("Br\xc3\xbc<ck> & \"R\xc3\xa4um\" \xe2\x99\xaa")), nullptr);

    const auto blob = savedState (processor);
    mirror.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_FLOAT_EQ (parameterValue (mirror, "FILTER_CUTOFF"), 0.3f);
    EXPECT_FLOAT_EQ (parameterValue (mirror, "MSTR_PAN"), -0.4f);
    EXPECT_EQ (mirror.valueTreeState.state.getChildWithName ("preset_state")["CurrentPreset"].toString(),
               processor.valueTreeState.state.getChildWithName ("preset_state")["CurrentPreset"].toString());

    // Comments, CDATA and a second declaration before the root are all fine.
    const auto commented = blobWithText ("<?xml version=\"1.0\"?> <?other thing?> <!-- made by hand -->"
                                         "<valuetree><!-- <PARAM> --><PARAM id=\"FILTER_CUTOFF\" value=\"0.6\"/>"
                                         "<![CDATA[ <a><b> ]]></valuetree>");
    mirror.setStateInformation (commented.getData(), (int) commented.getSize());
    EXPECT_FLOAT_EQ (parameterValue (mirror, "FILTER_CUTOFF"), 0.6f);
}
