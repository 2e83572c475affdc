// What decoding an artwork PNG costs through JUCE's loader (juce::ImageFileFormat::loadFrom, as
// the editor does at every paint), for the embedded file and for the same pixels written other
// ways: by JUCE's encoder, or unfiltered in stored deflate blocks (what the artwork tool writes)
// or at a zlib level. The label gives the file's size.

#include "lookandfeel/EmbeddedImages.h"
#include "tools/artwork/PngEncoder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
using Halvoren::Artwork::PngEncoder;

juce::MemoryBlock encodedByJuce (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

/** range(0): -1 for the embedded file, read where it lies as the editor reads it; -2 for its
    pixels as juce::PNGImageFormat writes them (filtered, zlib's default level: how the artwork
    was written before); else the deflate level of a re-encoding of its pixels (0 stored). */
void BM_DecodeBackground (benchmark::State& state)
{
    const auto* entry = Halvoren::EmbeddedImages::find ("editorBackground_630x640");
    const auto level = (int) state.range (0);
    const auto pixels = Halvoren::EmbeddedImages::decode (entry);
    const auto reencoded = level == -1 ? juce::MemoryBlock()
                         : level == -2 ? encodedByJuce (pixels)
                                       : PngEncoder::encode (pixels, level);
    const void* data = level == -1 ? (const void*) entry->data : reencoded.getData();
    const auto size = level == -1 ? (size_t) entry->size : reencoded.getSize();

    for (auto _ : state)
        benchmark::DoNotOptimize (juce::ImageFileFormat::loadFrom (data, size));

    state.SetLabel (juce::String ((int) (size / 1024)).toStdString() + " KB");
}

/** Every embedded image decoded once, as the editor does when it opens. */
void BM_DecodeEveryImage (benchmark::State& state)
{
    for (auto _ : state)
        for (const auto& entry : Halvoren::Images::entries)
            benchmark::DoNotOptimize (Halvoren::EmbeddedImages::decode (&entry));
}
} // namespace

BENCHMARK (BM_DecodeBackground)->ArgName ("level")->Arg (-2)->Arg (-1)->Arg (0)->Arg (1)->Arg (2)->Arg (6)->Arg (9)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_DecodeEveryImage)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    // A decode allocates and frees about 3 MB. Whether glibc hands that back to the system at
    // every decode (and takes page faults to fetch it again, about 2 ms here) depends on what the
    // process freed before; freeing one larger block first puts every case in the state of a
    // long-running host, where it does not.
    void* large = std::malloc ((size_t) 16 << 20);
    benchmark::DoNotOptimize (large);
    std::free (large);

    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
