// Documents made to hurt the state reader, each run through both ways in: a saved-state blob
// from the host and a preset file from disk. A refused document must change nothing; one that
// is read must still drop every unusable value.

#include "presets/PresetFolderTree.h"
#include "support/HangWatchdog.h"
#include "support/Parameters.h"
#include "support/StateBlob.h"

#include <cctype>
#include <string>

namespace
{
struct HostileDocument
{
    const char* name;
    std::string bytes;
    bool read; // false: refused as a whole
};

void PrintTo (const HostileDocument& document, std::ostream* os)
{
    *os << document.name;
}

const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const std::string usable = "<PARAM id=\"FILTER_CUTOFF\" value=\"0.8\"/><PARAM id=\"MSTR_MIX\" value=\"0.5\"/>";

std::string repeated (const std::string& text, int times)
{
    std::string result;
    result.reserve (text.size() * (size_t) times);
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

const HostileDocument hostileDocuments[] = {
    { "a cut-off UTF-8 sequence", declaration + "<valuetree>" + usable + "<PARAM id=\"\xf4\xff", false },
    { "bytes that are not UTF-8", declaration + "<valuetree>" + usable + "<PARAM id=\"\xff\xfe\xff\" value=\"0.1\"/></valuetree>", false },
    { "elements nested 300000 deep", declaration + "<valuetree>" + usable + repeated ("<a>", 300000) + repeated ("</a>", 300000) + "</valuetree>", false },
    { "elements opened 200000 deep and never closed", declaration + "<valuetree>" + usable + repeated ("<a>", 200000) + "</valuetree>", false },
    { "a processing instruction inside the root", declaration + "<valuetree>" + usable + "<?x?>text</valuetree>", false },
    { "a processing instruction after a damaged attribute",
      declaration + "<valuetree>" + usable + "<PARAM id=\"MSTR_PAN\" va#ue=\"0.5<?xml version=\"1.0\"?>x\"/></valuetree>", false },
    { "a document type with entities",
      "<?xml version=\"1.0\"?><!DOCTYPE valuetree [ <!ENTITY e \"0.8\"> ]><valuetree>"
      "<PARAM id=\"FILTER_CUTOFF\" value=\"&e;\"/><PARAM id=\"MSTR_MIX\" value=\"0.5\"/></valuetree>", false },
    { "a foreign root", declaration + "<preset>" + usable + "</preset>", false },
    { "text that is not XML", "this is not xml <<< " + usable, false },
    { "non-finite and out-of-range values",
      declaration + "<valuetree><PARAM id=\"FILTER_CUTOFF\" value=\"nan\"/><PARAM id=\"MSTR_OUT\" value=\"inf\"/>"
                    "<PARAM id=\"DECIMATOR\" value=\"1e40\"/><PARAM id=\"MSTR_PAN\" value=\"-inf\"/>"
                    "<PARAM id=\"MSTR_MIX\" value=\"0.5\"/></valuetree>", true },
};

class HostileDocuments : public PresetFolderTree, public ::testing::WithParamInterface<HostileDocument>
{
protected:
    void SetUp() override
    {
        PresetFolderTree::SetUp();
        for (const auto& [id, before] : valuesBefore)
            set (id, before);
        stateBefore = stateText();
    }

    /** What every document must leave: the values it cannot give as they were, MSTR_MIX taken
        from it if it was read, and nothing unusable in the state saved next. */
    void expectOutcome (bool wasRead)
    {
        const auto& document = GetParam();
        EXPECT_EQ (wasRead, document.read);

        for (const auto& [id, before] : valuesBefore)
        {
            const float expected = document.read && juce::String (id) == "MSTR_MIX" ? 0.5f : before;
            EXPECT_NEAR (value (id), expected, 1.0e-6f) << id;
        }

        if (! document.read)
            EXPECT_EQ (stateText(), stateBefore) << "a refused document changed the state";

        const auto saved = juce::parseXML (stateText());
        ASSERT_NE (saved, nullptr);
        for (const auto* element : saved->getChildWithTagNameIterator ("PARAM"))
        {
            const auto text = element->getStringAttribute ("value");
            EXPECT_FALSE (text.containsIgnoreCase ("nan") || text.containsIgnoreCase ("inf"))
                << element->getStringAttribute ("id") << " = " << text;
        }
    }

    const std::pair<const char*, float> valuesBefore[5] { { "FILTER_CUTOFF", 0.3f }, { "MSTR_MIX", 0.7f },
                                                          { "MSTR_OUT", 0.6f }, { "DECIMATOR", 0.2f },
                                                          { "MSTR_PAN", -0.4f } };
    juce::String stateBefore;
};
} // namespace

TEST_P (HostileDocuments, ThroughTheSavedState)
{
    const auto& bytes = GetParam().bytes;
    const auto blob = KestraniTest::blobWithBytes (bytes.data(), bytes.size());
    {
        const KestraniTest::HangWatchdog watchdog ("setStateInformation");
        processor->setStateInformation (blob.getData(), (int) blob.getSize());
    }

    // The restore gives no answer of its own: a read document is told by MSTR_MIX.
    expectOutcome (value ("MSTR_MIX") == 0.5f);
}

TEST_P (HostileDocuments, ThroughAPresetFile)
{
    const auto& bytes = GetParam().bytes;
    ASSERT_TRUE (user.getChildFile ("Hostile.krx").replaceWithData (bytes.data(), bytes.size()));

    bool loaded = false;
    {
        const KestraniTest::HangWatchdog watchdog ("loadPreset");
        loaded = presets().loadPreset ("Hostile");
    }
    expectOutcome (loaded);
}

INSTANTIATE_TEST_SUITE_P (Hardening, HostileDocuments, ::testing::ValuesIn (hostileDocuments),
                          [] (const ::testing::TestParamInfo<HostileDocument>& info)
                          {
                              std::string name;
                              bool wordStart = true;
                              for (const char c : std::string (info.param.name))
                              {
                                  if (std::isalnum ((unsigned char) c))
                                      name += wordStart ? (char) std::toupper ((unsigned char) c) : c;
                                  wordStart = ! std::isalnum ((unsigned char) c);
                              }
                              return name;
                          });
