// What the editor costs on the message thread: building it and painting it once, at the design
// size and at the largest size, and one second of an open editor while the slots modulate (the
// three effect panels repaint every 33 ms, each paint decoding the background art afresh).

#include "editor/TemplateProcessorEditor.h"
#include "bench/BenchParameters.h"
#include "processor/TemplateProcessor.h"
#include "lookandfeel/EmbeddedImages.h"

#include <benchmark/benchmark.h>

namespace
{
using KestraniBench::setParameter;

/** A processor with temporary preset folders whose editor opens at the given size. */
struct OpenProcessor
{
    explicit OpenProcessor (int width)
    {
        presets = juce::File::createTempFile ("kestrani-bench-presets");
        processor.presetManager.setPresetFolders (presets.getChildFile ("user"), presets.getChildFile ("system"));
        auto lastSize = processor.valueTreeState.state.getOrCreateChildWithName ("lastSize", nullptr);
        lastSize.setProperty ("width", width, nullptr);
        lastSize.setProperty ("height", juce::roundToInt (width / (630.0 / 640.0)), nullptr);
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
    }

    ~OpenProcessor() { presets.deleteRecursively(); }

    juce::File presets;
    TemplateProcessor processor;
};

/** The processor's editor, closed as a host's wrapper closes it: the processor forgets it
    first (JUCE 8 holds a plain pointer and opens no second editor while it holds one). */
template <typename EditorType = juce::AudioProcessorEditor>
struct OpenEditor
{
    explicit OpenEditor (juce::AudioProcessor& p)
        : processor (p), editor (dynamic_cast<EditorType*> (p.createEditorIfNeeded())) {}

    ~OpenEditor() { processor.editorBeingDeleted (editor.get()); }

    EditorType* operator->() const { return editor.get(); }
    EditorType& operator*() const { return *editor; }

    juce::AudioProcessor& processor;
    std::unique_ptr<EditorType> editor;
};

void paintWhole (juce::Component& component, juce::Image& canvas)
{
    juce::Graphics g (canvas);
    component.paintEntireComponent (g, true);
}

void BM_OpenAndPaintOnce (benchmark::State& state)
{
    OpenProcessor open ((int) state.range (0));
    juce::Image canvas (juce::Image::ARGB, 1890, 1920, true);

    for (auto _ : state)
    {
        OpenEditor<> editor (open.processor);
        paintWhole (*editor, canvas);
        benchmark::ClobberMemory();
    }
}

void BM_PaintOnce (benchmark::State& state)
{
    OpenProcessor open ((int) state.range (0));
    OpenEditor<> editor (open.processor);
    juce::Image canvas (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);

    for (auto _ : state)
        paintWhole (*editor, canvas);
}

void BM_BackgroundDecode (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (Halvoren::EmbeddedImages::decode ("editorBackground_630x640"));
}

/** One second of an open editor: 30 ticks of the panels' timers, each repainting the three
    effect panels' areas in one paint, as a window's repaint manager would, with the audio
    thread's modulation moving in between: the time shown is message-thread time per second. */
void BM_OneSecondOpen (benchmark::State& state)
{
    OpenProcessor open ((int) state.range (0));
    auto& processor = open.processor;
    setParameter (processor, "MOD_SOURCEA", 2.0f);
    setParameter (processor, "MOD_SOURCEB", 2.0f);
    setParameter (processor, "FILTER_CUTOFF_AMOUNT_A", 0.6f);
    setParameter (processor, "DECIMATOR_MODULATION_AMOUNT_B", 0.5f);
    setParameter (processor, "FORMANT_MODULATION_AMOUNT_A", -0.4f);

    OpenEditor<TemplateProcessorEditor> editor (processor);
    juce::Image canvas (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    auto& module = editor->componentModule;

    juce::RectangleList<int> panels;
    for (juce::Component* panel : { (juce::Component*) &module.filterComponent, (juce::Component*) &module.formantComponent,
                                    (juce::Component*) &module.decimationComponent })
        panels.add (editor->getLocalArea (panel, panel->getLocalBounds()));

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    juce::Random random (3);

    for (auto _ : state)
    {
        for (int tick = 0; tick < 30; ++tick)
        {
            state.PauseTiming();
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (channel, i, random.nextFloat() - 0.5f);
            processor.processBlock (buffer, midi);
            state.ResumeTiming();

            juce::Graphics g (canvas);
            g.reduceClipRegion (panels);
            editor->paintEntireComponent (g, true);
        }
    }
}
} // namespace

BENCHMARK (BM_OpenAndPaintOnce)->Arg (630)->Arg (1890)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PaintOnce)->Arg (630)->Arg (1890)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BackgroundDecode)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_OneSecondOpen)->Arg (630)->Arg (1890)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
