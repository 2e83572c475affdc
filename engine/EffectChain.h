#pragma once

#include "engine/DecimatorSection.h"
#include "engine/FilterSection.h"
#include "engine/FormantSection.h"
#include "engine/ModulationSource.h"

namespace Halvoren
{
/** The two modulation slots and the three effect sections, in the order they are built. */
struct EffectChain
{
    explicit EffectChain (juce::AudioProcessorValueTreeState& tree)
        : modulationSourceA ("A", tree),
          modulationSourceB ("B", tree),
          decimatorSection (tree),
          formantSection (tree, sampleRate, blockSize),
          filterSection (tree)
    {
    }

    ModulationSource modulationSourceA;
    ModulationSource modulationSourceB;
    DecimatorSection decimatorSection;
    FormantSection formantSection;
    FilterSection filterSection;

    /** The rate and block size the slots and sections are prepared from. */
    float sampleRate = 44100.0f;
    float blockSize = 512.0f;
};
} // namespace Halvoren
