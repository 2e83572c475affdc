// What decoding an artwork PNG costs through JUCE's loader (juce::ImageFileFormat::loadFrom, as
// the editor does at every paint), for the embedded file and for the same pixels written other
// ways: stored deflate blocks (what the artwork tool writes) or zlib at a level, each with every
// scanline unfiltered. The label gives the file's size.

#include "lookandfeel/EmbeddedImages.h"
#include "tools/artwork/PngEncoder.h"

#include <benchmark/benchmark.h>

namespace
{
using Halvoren::Artwork::PngEncoder;

juce::MemoryBlock embeddedBytes (const char* name)
{
    const auto* entry = Halvoren::EmbeddedImages::find (name);
    return entry != nullptr ? juce::MemoryBlock (entry->data, (size_t) entry->size) : juce::MemoryBlock();
}

/** range(0): -1 for the embedded file, else the deflate level of a re-encoding (0 stored). */
void BM_DecodeBackground (benchmark::State& state)
{
    const auto embedded = embeddedBytes ("editorBackground_630x640");
    const auto level = (int) state.range (0);
    const auto bytes = level < 0 ? embedded
                                 : PngEncoder::encode (juce::ImageFileFormat::loadFrom (embedded.getData(), embedded.getSize()), level);

    for (auto _ : state)
        benchmark::DoNotOptimize (juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize()));

    state.SetLabel (juce::String (bytes.getSize() / 1024) .toStdString() + " KB");
}

/** Every embedded image decoded once, as the editor does when it opens. */
void BM_DecodeEveryImage (benchmark::State& state)
{
    for (auto _ : state)
        for (const auto& entry : Halvoren::Images::entries)
            benchmark::DoNotOptimize (Halvoren::EmbeddedImages::decode (&entry));
}
} // namespace

BENCHMARK (BM_DecodeBackground)->ArgName ("level")->Arg (-1)->Arg (0)->Arg (1)->Arg (2)->Arg (6)->Arg (9)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_DecodeEveryImage)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
