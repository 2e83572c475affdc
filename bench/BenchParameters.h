#pragma once

#include "processor/TemplateProcessor.h"

#include <cstdio>
#include <cstdlib>

namespace KestraniBench
{
/** Sets a parameter from its own (not normalised) value, as a host would; a benchmark that
    names a parameter the plug-in lacks measures nothing, so it stops there. */
inline void setParameter (TemplateProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.valueTreeState.getParameter (id);
    if (parameter == nullptr)
    {
        std::fprintf (stderr, "no parameter %s\n", id);
        std::abort();
    }
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace KestraniBench
