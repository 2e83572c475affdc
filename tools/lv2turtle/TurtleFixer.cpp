// Corrects what JUCE 7.0.5's LV2 helper writes into the bundle's Turtle, so that hosts read
// the plug-in as it is and lv2_validate finds nothing to report:
//   dsp.ttl       choice parameters with more than two choices get their scale points on the
//                 index scale their range runs over (JUCE writes 0..1, so a host labels a value
//                 of 1 with the middle choice); parameters lose lv2:portProperty, which applies
//                 to ports only; the plug-in is typed doap:Project, the domain of doap:maintainer
//                 and doap:release; an empty foaf:mbox and an empty doap:revision go.
//   manifest.ttl  presets without a label go (JUCE writes one per program, and the plug-in's
//                 single program has no name and restores nothing).
//   ui.ttl        ui:noUserResize (a feature) leaves lv2:extensionData, opts:interface (extension
//                 data) leaves lv2:optionalFeature.
// Usage: kestrani-lv2-turtle BUNDLE_FOLDER. Running it again changes nothing.

#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
bool readFile (const std::string& path, std::string& text)
{
    std::ifstream in (path, std::ios::binary);
    if (! in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool writeFile (const std::string& path, const std::string& text)
{
    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool> (out);
}

std::vector<std::string> splitLines (const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in (text);
    for (std::string line; std::getline (in, line);)
        lines.push_back (line);
    return lines;
}

std::string joinLines (const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

/** Statements separated by blank lines, as JUCE writes them. */
std::vector<std::string> splitBlocks (const std::string& text)
{
    std::vector<std::string> blocks;
    std::string block;
    for (const auto& line : splitLines (text))
    {
        if (line.find_first_not_of (" \t\r") == std::string::npos)
        {
            if (! block.empty())
                blocks.push_back (block);
            block.clear();
        }
        else
        {
            block += line + "\n";
        }
    }
    if (! block.empty())
        blocks.push_back (block);
    return blocks;
}

std::string joinBlocks (const std::vector<std::string>& blocks)
{
    std::string text;
    for (size_t i = 0; i < blocks.size(); ++i)
        text += (i > 0 ? "\n" : "") + blocks[i];
    return text;
}

/** Removes the lines that match, keeping the statement well-formed: when a removed line ended
    the statement with ".", the line before it ends it instead. */
std::string removeLines (const std::string& block, const std::regex& pattern)
{
    std::vector<std::string> kept;
    for (const auto& line : splitLines (block))
    {
        if (! std::regex_match (line, pattern))
        {
            kept.push_back (line);
            continue;
        }

        const auto end = line.find_last_not_of (" \t\r");
        if (end != std::string::npos && line[end] == '.' && ! kept.empty())
        {
            auto& previous = kept.back();
            const auto last = previous.find_last_not_of (" \t\r");
            if (last != std::string::npos && previous[last] == ';')
                previous = previous.substr (0, last) + ".";
        }
    }
    return joinLines (kept);
}

std::string fixParameter (std::string block)
{
    block = removeLines (block, std::regex (R"(\s*lv2:portProperty\s[^\n]*)"));

    // Scale point k of a choice with more than two choices is choice index k.
    static const std::regex value (R"(rdf:value\s+[-+0-9.eE]+\s*;)");
    const auto count = std::distance (std::sregex_iterator (block.begin(), block.end(), value), std::sregex_iterator());
    if (count <= 2)
        return block;

    std::string fixed;
    auto rest = block.cbegin();
    int index = 0;
    for (std::sregex_iterator it (block.begin(), block.end(), value), end; it != end; ++it, ++index)
    {
        fixed.append (rest, block.cbegin() + it->position());
        fixed += "rdf:value " + std::to_string (index) + " ;";
        rest = block.cbegin() + it->position() + it->length();
    }
    fixed.append (rest, block.cend());
    return fixed;
}

std::string fixPlugin (std::string block)
{
    block = std::regex_replace (block, std::regex (R"(\ba lv2:(\w*Plugin) ;)"), "a lv2:$1 , doap:Project ;");
    block = removeLines (block, std::regex (R"(\s*foaf:mbox\s*<>\s*;\s*)"));
    block = std::regex_replace (block, std::regex (R"(\s*doap:release \[\s*a doap:Version ;\s*doap:revision "" ;\s*\] ;)"), "");
    return block;
}

std::string fixDsp (const std::string& text)
{
    auto blocks = splitBlocks (text);
    for (auto& block : blocks)
    {
        if (block.find ("a lv2:Parameter") != std::string::npos)
            block = fixParameter (block);
        else if (std::regex_search (block, std::regex (R"(\ba lv2:\w*Plugin\b)")) && block.find ("doap:Project") == std::string::npos)
            block = fixPlugin (block);
    }
    return joinBlocks (blocks);
}

std::string fixManifest (const std::string& text)
{
    std::vector<std::string> kept;
    for (const auto& block : splitBlocks (text))
        if (! (block.find ("a pset:Preset") != std::string::npos && block.find ("rdfs:label \"\" ;") != std::string::npos))
            kept.push_back (block);
    return joinBlocks (kept);
}

std::string fixUi (const std::string& text)
{
    // The object lists of one predicate each, one object a line.
    std::vector<std::string> kept;
    std::string predicate;
    for (const auto& line : splitLines (text))
    {
        std::smatch match;
        if (std::regex_match (line, match, std::regex (R"(\s*(lv2:\w+|opts:\w+)\s*)")))
            predicate = match[1];

        const bool misplaced = (predicate == "lv2:extensionData" && std::regex_match (line, std::regex (R"(\s*ui:noUserResize\s*,\s*)")))
                               || (predicate == "lv2:optionalFeature" && std::regex_match (line, std::regex (R"(\s*opts:interface\s*,\s*)")));
        if (! misplaced)
            kept.push_back (line);
    }
    return joinLines (kept);
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: kestrani-lv2-turtle BUNDLE_FOLDER\n";
        return 2;
    }

    const std::string folder = argv[1];
    const std::pair<const char*, std::string (*) (const std::string&)> files[] {
        { "dsp.ttl", fixDsp }, { "manifest.ttl", fixManifest }, { "ui.ttl", fixUi }
    };

    for (const auto& [name, fix] : files)
    {
        const auto path = folder + "/" + name;
        std::string text;
        if (! readFile (path, text))
        {
            std::cerr << "kestrani-lv2-turtle: cannot read " << path << "\n";
            return 1;
        }
        const auto fixed = fix (text);
        if (fixed != text && ! writeFile (path, fixed))
        {
            std::cerr << "kestrani-lv2-turtle: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
