#include "engine/TemplateProcessor.h"

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;
    TemplateProcessor processor;
    return 0;
}
