#include "state/StateReader.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

namespace Halvoren
{
namespace
{
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };
const juce::Identifier parameterType { "PARAM" };

/** True for text that is a plain decimal number: an optional sign, digits with an optional
    point, an optional exponent. "nan", "inf", hexadecimal and trailing junk are not. */
bool isDecimalNumber (const juce::String& text)
{
    auto p = text.getCharPointer();

    if (*p == '+' || *p == '-')
        ++p;

    int digits = 0;
    while (p.isDigit()) { ++p; ++digits; }

    if (*p == '.')
    {
        ++p;
        while (p.isDigit()) { ++p; ++digits; }
    }

    if (digits == 0)
        return false;

    if (*p == 'e' || *p == 'E')
    {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;

        // JUCE's reader gathers the exponent in an int, which a long one overflows; beyond four
        // digits (leading zeros aside) a value is 0 or infinite as a float anyway.
        int exponentDigits = 0, significantDigits = 0;
        while (p.isDigit())
        {
            if (*p != '0' || significantDigits > 0)
                ++significantDigits;
            ++p;
            ++exponentDigits;
        }

        if (exponentDigits == 0 || significantDigits > 4)
            return false;
    }

    return p.isEmpty();
}

/** A value tree has nothing to hold XML text with, so text between the elements is dropped. */
void removeTextElements (juce::XmlElement& element)
{
    element.deleteAllTextElements();

    for (auto* child : element.getChildIterator())
        removeTextElements (*child);
}

/** True when the text is safe to hand to JUCE's XML parser, which trusts its input in three
    ways that a damaged saved state or preset file can exploit:

    - its UTF-8 reader believes a lead byte's length, so a cut-off multi-byte sequence makes it
      step over the text's terminating zero and read beyond the block;
    - inside an element, a processing instruction ("<?...?>") followed by text sends it round
      the same two steps for ever;
    - it descends into nested elements by recursion, so a few hundred thousand nested tags
      overflow the calling thread's stack.

    None of these occurs in anything JUCE writes: the text is UTF-8, '<' in attribute values and
    text is always escaped, and our state is two levels deep. Such a text is therefore treated
    like any other that does not parse. */
bool isSafeToParse (const char* text, int textLength) noexcept
{
    if (! juce::CharPointer_UTF8::isValidString (text, textLength))
        return false;

    const auto parsedLength = (int) ::strnlen (text, (size_t) textLength);

    // One pass over the tags. The depth counts every opening tag and never goes below zero, so
    // it is never less than the parser's own. Comments and CDATA sections are skipped whole, as
    // the parser skips them.
    constexpr int maximumDepth = StateReader::maximumNestingDepth;
    int depth = 0;
    bool inTag = false, insideRoot = false;
    char quote = 0;

    auto skipTo = [text, textLength] (int from, const char* opener, const char* terminator) -> int
    {
        const auto openerLength = (int) std::strlen (opener);

        if (textLength - from < openerLength || std::memcmp (text + from, opener, (size_t) openerLength) != 0)
            return -1;

        const auto terminatorLength = (int) std::strlen (terminator);

        for (int j = from + openerLength; j + terminatorLength <= textLength; ++j)
            if (std::memcmp (text + j, terminator, (size_t) terminatorLength) == 0)
                return j + terminatorLength - 1;

        return textLength;
    };

    for (int i = 0; i < textLength && text[i] != 0; ++i)
    {
        const char c = text[i];

        // A character in overlong form (more bytes than it needs) is decoded by JUCE but later
        // copied by the length of its shortest form, leaving a broken sequence behind: a state
        // read from it would save a preset that no longer loads. (The sequence is whole here:
        // the text is valid UTF-8 in JUCE's sense up to its first zero, where the parser stops.
        // Skipped sections are dropped by the reader.)
        if ((unsigned char) c >= 0xc0 && i < parsedLength)
        {
            const auto lead = (unsigned char) c, next = (unsigned char) text[i + 1];
            if (lead < 0xc2 || (lead == 0xe0 && next < 0xa0) || (lead == 0xf0 && next < 0x90))
                return false;
        }

        if (inTag)
        {
            // JUCE never writes a raw '<' inside a tag (it escapes it in attribute values), and
            // where a damaged tag makes the parser give up on it early, the rest of the tag is
            // element content to the parser while it still looks like a tag here. A '<' in there
            // could be a nested element or a processing instruction the scan would not see as
            // such, so any '<' inside a tag refuses the text.
            if (c == '<')
                return false;

            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
            {
                quote = c;
            }
            else if (c == '>')
            {
                inTag = false;
                if (text[i - 1] == '/')
                    depth = juce::jmax (0, depth - 1);
            }
            continue;
        }

        if (c != '<' || i + 1 >= textLength)
            continue;

        const char next = text[i + 1];

        if (next == '!')
        {
            const auto end = juce::jmax (skipTo (i, "<!--", "-->"), skipTo (i, "<![CDATA[", "]]>"));
            if (end >= 0)
            {
                i = end;
            }
            else
            {
                // Any other declaration (a document type, with or without entities) is scanned
                // as a tag that never closes, so an entity definition (which needs a '<') inside
                // it refuses the text, and its entities cannot expand into hidden elements.
                if (++depth > maximumDepth)
                    return false;
                inTag = true;
            }
        }
        else if (next == '?')
        {
            if (insideRoot)
                return false;

            // The parser skips a processing instruction up to the first "?>", whatever it holds
            // (a "<![CDATA[" in there opens nothing), so the scan does too; one that never ends
            // would leave the rest of the text unscanned.
            i = skipTo (i, "<?", "?>");
            if (i >= textLength)
                return false;
        }
        else if (next == '/')
        {
            depth = juce::jmax (0, depth - 1);
        }
        else
        {
            if (++depth > maximumDepth)
                return false;
            inTag = insideRoot = true;
        }
    }

    return true;
}

/** Keeps only the first of repeated attributes, in this element and all below it. JUCE's XML
    parser keeps a repeated attribute and the value tree built from it holds both: a parameter
    takes the first, while the next save writes the last, so the state would not survive a
    round trip. The first is what the parameter sees, so the first is kept. */
void dropRepeatedAttributes (juce::XmlElement& element)
{
    std::set<juce::String> seen;
    juce::StringArray names, values;
    bool repeated = false;

    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto name = element.getAttributeName (i);

        if (! seen.insert (name).second)
        {
            repeated = true;
            continue;
        }

        names.add (name);
        values.add (element.getAttributeValue (i));
    }

    if (repeated)
    {
        element.removeAllAttributes();
        for (int i = 0; i < names.size(); ++i)
            element.setAttribute (names[i], values[i]);
    }

    for (auto* child : element.getChildIterator())
        dropRepeatedAttributes (*child);
}

} // namespace

juce::ValueTree StateReader::readState (const char* utf8, size_t numBytes, juce::AudioProcessorValueTreeState& valueTreeState)
{
    if (utf8 == nullptr || numBytes > (size_t) std::numeric_limits<int>::max())
        return {};

    // A byte-order mark, as text editors may write, is not part of the document.
    if (numBytes >= 3 && std::memcmp (utf8, "\xef\xbb\xbf", 3) == 0)
    {
        utf8 += 3;
        numBytes -= 3;
    }

    if (! isSafeToParse (utf8, (int) numBytes))
        return {};

    juce::XmlDocument document (juce::String::fromUTF8 (utf8, (int) numBytes));
    const auto xml = document.getDocumentElement();

    // A document that does not parse, or whose root is not a state tree (compared without regard
    // to letter case), is not a state.
    // (hasTagName compares the same way, but asserts on a match in another letter case.)
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType.toString()))
        return {};

    removeTextElements (*xml);
    dropRepeatedAttributes (*xml);

    // Stored under the state's own type, whatever the letter case in the text.
    juce::ValueTree newState (stateType);
    newState.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*xml), nullptr);

    keepValuesTheTreeCannotGive (valueTreeState, newState);
    return newState;
}

bool StateReader::isUsableValue (const juce::var& value)
{
    double number = 0.0;

    if (value.isInt() || value.isInt64() || value.isBool() || value.isDouble())
    {
        number = (double) value;
    }
    else if (value.isString())
    {
        const auto text = value.toString().trim();
        if (! isDecimalNumber (text))
            return false;
        number = text.getDoubleValue();
    }
    else
    {
        return false;
    }

    return std::isfinite (number) && std::abs (number) <= (double) std::numeric_limits<float>::max();
}

void StateReader::keepValuesTheTreeCannotGive (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree& newState)
{
    // The parameter tree binds each parameter to the last child of the state, of any type, whose
    // "id" is the parameter's ID, and takes that child's "value" as it stands: a NaN or an
    // infinity would reach the parameter and the audio thread. Every such child with an unusable
    // value gets the parameter's current value instead, so the parameter stays as it was.
    std::set<const std::atomic<float>*> found;

    for (auto child : newState)
    {
        const auto id = child.getProperty (idProperty).toString();
        auto* current = valueTreeState.getRawParameterValue (id);

        if (current == nullptr)
            continue;

        found.insert (current);

        if (child.hasProperty (valueProperty) && ! isUsableValue (child.getProperty (valueProperty)))
            child.setProperty (valueProperty, current->load(), nullptr);
    }

    // A parameter the file does not mention keeps its value. The parameter tree would add a bare
    // element for it, without "value", which a preset saved next would carry, and loading that
    // preset would then reset the parameter to its default. (When as many parameters were found
    // as the processor has, each of them was: a whole preset needs no second look-up.)
    const auto& parameters = valueTreeState.processor.getParameters();

    if (found.size() == (size_t) parameters.size())
        return;

    for (auto* parameter : parameters)
    {
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);

        if (withId == nullptr)
            continue;

        if (auto* current = valueTreeState.getRawParameterValue (withId->paramID); current != nullptr && found.count (current) == 0)
        {
            juce::ValueTree element (parameterType);
            element.setProperty (idProperty, withId->paramID, nullptr);
            element.setProperty (valueProperty, current->load(), nullptr);
            newState.appendChild (element, nullptr);
        }
    }
}
} // namespace Halvoren
