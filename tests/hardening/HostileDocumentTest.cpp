// Documents made to hurt the state reader, each run through both ways in: a saved-state blob
// from the host and a preset file from disk. A refused document must change nothing; one that
// is read must take its usable values and keep the parameter's own value for every other.

#include "presets/PresetFolderTree.h"
#include "support/HangWatchdog.h"
#include "support/Parameters.h"
#include "support/StateBlob.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
struct HostileDocument
{
    std::string name;
    std::string bytes;
    bool read = false;                                   // false: refused as a whole
    std::vector<std::pair<const char*, float>> taken {}; // what a read document gives
};

void PrintTo (const HostileDocument& document, std::ostream* os)
{
    *os << document.name;
}

/** The values every case starts from: away from the defaults and from what the documents give. */
const std::pair<const char*, float> valuesBefore[] { { "FILTER_CUTOFF", 0.3f }, { "MSTR_MIX", 0.7f },
                                                     { "MSTR_OUT", 0.6f }, { "DECIMATOR", 0.2f },
                                                     { "MSTR_PAN", -0.4f } };

std::string repeated (const std::string& text, int times)
{
    std::string result;
    result.reserve (text.size() * (size_t) times);
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

std::vector<HostileDocument> hostileDocuments()
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string usable = "<PARAM id=\"FILTER_CUTOFF\" value=\"0.8\"/><PARAM id=\"MSTR_MIX\" value=\"0.5\"/>";
    const std::string good = declaration + "<valuetree>" + usable + "</valuetree>\n";

    std::vector<HostileDocument> documents {
        // Text that is not UTF-8, or not XML.
        { "a cut-off UTF-8 sequence", declaration + "<valuetree>" + usable + "<PARAM id=\"\xf4\xff" },
        { "bytes that are not UTF-8", declaration + "<valuetree>" + usable + "<PARAM id=\"\xff\xfe\xff\" value=\"0.1\"/></valuetree>" },
        // Found by the preset fuzz target: characters in overlong form, which JUCE decodes but
        // copies cut short, so a preset saved after reading them would not load.
        { "an overlong UTF-8 sequence in a tag name", declaration + "<valuetree>" + usable + "<PAR\xc1\xb2 id=\"MSTR_OUT\" value=\"0.1\"/></valuetree>" },
        { "an overlong three-byte sequence in a value", declaration + "<valuetree>" + usable + "<PARAM id=\"MSTR_OUT\" value=\"0.1\xe0\x80\xaf\"/></valuetree>" },
        { "an overlong four-byte sequence in an attribute name", declaration + "<valuetree>" + usable + "<PARAM i\xf0\x80\x81\xa4=\"MSTR_OUT\"/></valuetree>" },
        { "a lead byte at the end, behind a zero inside an instruction", std::string ("<?x\0?><valuetree/>\xc1", 19) },
        { "binary", std::string ("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + usable },
        { "text that is not XML", "this is not xml <<< " + usable },
        { "white space only", "  \r\n\t " },
        { "a declaration only", declaration },
        { "cut in half", good.substr (0, good.size() / 2) },
        { "an unclosed root", "<valuetree>" + usable },
        { "a mismatched end tag", "<valuetree><PARAM id=\"MSTR_MIX\" value=\"0.5\"></valuetree>" },

        // Nesting that would overflow the stack of the parser and of the trees built from it.
        { "elements nested 300000 deep", declaration + "<valuetree>" + usable + repeated ("<a>", 300000) + repeated ("</a>", 300000) + "</valuetree>" },
        { "elements opened 200000 deep and never closed", declaration + "<valuetree>" + usable + repeated ("<a>", 200000) + "</valuetree>" },
        { "nesting past the limit behind attributes that look like ends",
          "<valuetree>" + usable + repeated ("<a x=\"/>\">", 40) + repeated ("</a>", 40) + "</valuetree>" },

        // Markup the parser would loop on or expand.
        { "a processing instruction inside the root", declaration + "<valuetree>" + usable + "<?x?>text</valuetree>" },
        { "a processing instruction after a damaged attribute",
          declaration + "<valuetree>" + usable + "<PARAM id=\"MSTR_PAN\" va#ue=\"0.5<?xml version=\"1.0\"?>x\"/></valuetree>" },
        // Found by the preset fuzz target: a section opener inside an instruction before the root,
        // which the parser skips whole, must not hide an instruction inside the root.
        { "a section opener inside an instruction before the root", "<?<![CDATA[?><v><?" "?>B" },
        { "an unended instruction before the root",
          declaration + "<?x <valuetree><PARAM id=\"FILTER_CUTOFF\" value=\"0.8\"/></valuetree>" },
        { "a section opener inside an instruction that ends", declaration + "<?app <![CDATA[ ?><valuetree>" + usable + "</valuetree>",
          true, { { "FILTER_CUTOFF", 0.8f }, { "MSTR_MIX", 0.5f } } },
        { "a document type with entities",
          "<?xml version=\"1.0\"?><!DOCTYPE valuetree [ <!ENTITY e \"0.8\"> ]><valuetree>"
          "<PARAM id=\"FILTER_CUTOFF\" value=\"&e;\"/><PARAM id=\"MSTR_MIX\" value=\"0.5\"/></valuetree>" },

        // Roots that are not the state's.
        { "a foreign root", declaration + "<preset>" + usable + "</preset>" },
        { "a root with a longer name", declaration + "<valuetrees>" + usable + "</valuetrees>" },
        { "a parameter as the root", "<PARAM id=\"MSTR_MIX\" value=\"0.5\"/>" },
        { "the state inside another root", "<project><valuetree>" + usable + "</valuetree></project>" },

        // Read, but their unusable values must not reach the parameters.
        { "non-finite and out-of-range values",
          declaration + "<valuetree><PARAM id=\"FILTER_CUTOFF\" value=\"nan\"/><PARAM id=\"MSTR_OUT\" value=\"inf\"/>"
                        "<PARAM id=\"DECIMATOR\" value=\"1e40\"/><PARAM id=\"MSTR_PAN\" value=\"-inf\"/>"
                        "<PARAM id=\"MSTR_MIX\" value=\"0.5\"/></valuetree>",
          true, { { "MSTR_MIX", 0.5f } } },
        { "an unusable value in the last of two elements",
          "<valuetree><PARAM id=\"FILTER_CUTOFF\" value=\"0.45\"/><PARAM id=\"MSTR_MIX\" value=\"0.25\"/>"
          "<PARAM id=\"MSTR_MIX\" value=\"nan\"/></valuetree>",
          true, { { "FILTER_CUTOFF", 0.45f } } },
        { "an unusable value in an element of another type",
          "<valuetree><PARAM id=\"FILTER_CUTOFF\" value=\"0.45\"/><preset_state id=\"MSTR_MIX\" value=\"inf\"/></valuetree>",
          true, { { "FILTER_CUTOFF", 0.45f } } },
    };

    // The parameter tree reads a value written in its base64 form as binary data.
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    documents.push_back ({ "an unusable value in binary form",
                           "<valuetree><PARAM id=\"FILTER_CUTOFF\" value=\"0.45\"/><PARAM id=\"MSTR_MIX\" base64:value=\""
                               + juce::MemoryBlock (&notANumber, sizeof (notANumber)).toBase64Encoding().toStdString()
                               + "\"/></valuetree>",
                           true, { { "FILTER_CUTOFF", 0.45f } } });

    for (const char* text : { "nan", "NaN", "-nan", "inf", "-inf", "Infinity", "1e39", "-1e999", "abc", "", " ",
                              "0.5abc", "0x1", "--1", ".", "1e", "e5", "0,5",
                              // exponents that overflow an int in JUCE's number reader
                              "1e99999999999", "5e-99999999999", "-1E+4294967296" })
        documents.push_back ({ "MSTR_MIX value '" + std::string (text) + "'",
                               declaration + "<valuetree><PARAM id=\"MSTR_MIX\" value=\"" + text
                                   + "\"/><PARAM id=\"FILTER_CUTOFF\" value=\"0.45\"/></valuetree>",
                               true, { { "FILTER_CUTOFF", 0.45f } } });

    documents.push_back ({ "an exponent written with many zeros",
                           declaration + "<valuetree><PARAM id=\"MSTR_MIX\" value=\"25e-0000000002\"/>"
                                         "<PARAM id=\"FILTER_CUTOFF\" value=\"0.45\"/></valuetree>",
                           true, { { "MSTR_MIX", 0.25f }, { "FILTER_CUTOFF", 0.45f } } });

    return documents;
}

class HostileDocuments : public PresetFolderTree, public ::testing::WithParamInterface<HostileDocument>
{
protected:
    void SetUp() override
    {
        PresetFolderTree::SetUp();

        processor->undoManager.beginNewTransaction();
        for (const auto& [id, before] : valuesBefore)
            set (id, before);
        stateBefore = stateText(); // flushes the values into the state, and the undo history
        ASSERT_TRUE (processor->undoManager.canUndo());
    }

    /** The values: those the document gives when it is read, every other as it was; and the
        state saved next holds nothing a parameter cannot take. */
    void expectValues()
    {
        const auto& document = GetParam();

        for (const auto& [id, expected] : document.taken)
            EXPECT_NEAR (value (id), expected, 1.0e-6f) << id << " was not taken";

        for (const auto& [id, before] : valuesBefore)
        {
            const auto taken = std::find_if (document.taken.begin(), document.taken.end(),
                                             [id = id] (const auto& t) { return juce::String (t.first) == id; });
            if (taken == document.taken.end())
            {
                EXPECT_NEAR (value (id), before, 1.0e-6f) << id << " changed";
            }
        }

        const auto saved = juce::parseXML (stateText());
        ASSERT_NE (saved, nullptr);
        for (const auto* element : saved->getChildWithTagNameIterator ("PARAM"))
            EXPECT_TRUE (KestraniTest::isFiniteNumber (element->getStringAttribute ("value")))
                << element->getStringAttribute ("id") << " = " << element->getStringAttribute ("value");
    }

    juce::String stateBefore;
};

std::string testName (const ::testing::TestParamInfo<HostileDocument>& info)
{
    std::string name;
    bool wordStart = true;
    for (const char c : info.param.name)
    {
        if (std::isalnum ((unsigned char) c))
            name += wordStart ? (char) std::toupper ((unsigned char) c) : c;
        wordStart = ! std::isalnum ((unsigned char) c);
    }
    return name + "_" + std::to_string (info.index);
}
} // namespace

TEST_P (HostileDocuments, ThroughTheSavedState)
{
    const auto& document = GetParam();
    const auto blob = KestraniTest::blobWithBytes (document.bytes.data(), document.bytes.size());
    {
        const KestraniTest::HangWatchdog watchdog ("setStateInformation");
        processor->setStateInformation (blob.getData(), (int) blob.getSize());
    }

    if (document.read)
        EXPECT_NE (stateText(), stateBefore) << "the document was refused";
    else
        EXPECT_EQ (stateText(), stateBefore) << "a refused document changed the state";

    expectValues();
}

TEST_P (HostileDocuments, ThroughAPresetFile)
{
    const auto& document = GetParam();
    ASSERT_TRUE (user.getChildFile ("Hostile.krx").replaceWithData (document.bytes.data(), document.bytes.size()));

    bool loaded = false;
    {
        const KestraniTest::HangWatchdog watchdog ("loadPreset");
        loaded = presets().loadPreset ("Hostile");
    }

    EXPECT_EQ (loaded, document.read);
    if (document.read)
    {
        EXPECT_EQ (currentPresetInState(), "Hostile");
    }
    else
    {
        EXPECT_EQ (stateText(), stateBefore) << "a refused preset changed the state";
        EXPECT_TRUE (presets().currentPresetName.toString().isEmpty());
        EXPECT_TRUE (processor->undoManager.canUndo()) << "a refused preset cleared the undo history";
    }

    expectValues();
}

INSTANTIATE_TEST_SUITE_P (Hardening, HostileDocuments, ::testing::ValuesIn (hostileDocuments()), testName);
