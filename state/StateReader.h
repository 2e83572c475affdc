#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Halvoren
{
/**
    Reads a state document from outside (a saved state from the host, a preset file from disk)
    into a tree that the parameter tree can take without harm.

    Used by the processor's state restore and by the preset service, on whatever thread they
    run on; it touches nothing but its arguments.
*/
class StateReader
{
public:
    /** The type of the plug-in's state tree: the root element of a saved state and of a preset.
        The parameter tree is built with it and its state never takes another, so readers
        compare with this rather than with the live tree, which a restore on another thread
        may be replacing. */
    static inline const juce::Identifier stateType { "valuetree" };

    /** Element nesting a state may have: the state is two levels deep (the root and its
        children), and the parser, the value tree and their destructors all recurse once per
        level, so a document nested some ten thousand levels deep would overflow the stack. */
    static constexpr int maximumNestingDepth = 32;

    /** The UTF-8 text as a state tree of type stateType, or an invalid tree when the
        text is not safe for JUCE's parser (malformed UTF-8, nesting deeper than the limit, a
        processing instruction inside the root), does not parse, or has a root other than
        stateType (compared without regard to letter case). Text between elements and repeated
        attributes (all but the first) are dropped, and keepValuesTheTreeCannotGive() has been
        applied. */
    static juce::ValueTree readState (const char* utf8, size_t numBytes, juce::AudioProcessorValueTreeState& valueTreeState);

    /** Gives every parameter an element in the tree (with its current value when the tree has
        none), and keeps a parameter's current value where its element holds no usable number. */
    static void keepValuesTheTreeCannotGive (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree& newState);

    /** True when the property holds a finite number a float parameter can take. */
    static bool isUsableValue (const juce::var& value);
};
} // namespace Halvoren
