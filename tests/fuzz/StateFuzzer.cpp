// setStateInformation with whatever bytes a damaged project file, a hostile host or a
// half-written preset could hand over. No input may crash, upset a sanitizer, or leave the
// processor unable to save a state that restores.

#include "fuzz/FuzzSupport.h"
#include "support/StateBlob.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace
{
struct Processors
{
    Processors()
    {
        for (auto* processor : { &target, &mirror })
        {
            processor->setRateAndBufferSizeDetails (48000.0, 64);
            processor->prepareToPlay (48000.0, 64);
        }
    }

    TemplateProcessor target, mirror;
};

Processors& processors()
{
    // Kept until the process ends, for the same reason as JUCE's initialiser (see startJuce).
    static auto* instance = new Processors();
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    KestraniFuzz::startJuce();
    processors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    auto& [target, mirror] = processors();

    // The raw bytes, as a host hands them over ...
    target.setStateInformation (data, (int) size);
    KestraniFuzz::checkStillSound (target, mirror);

    // ... and the same bytes as the XML text of a well-formed blob, so that the fuzzer spends its
    // time in the parser and the restore rather than on the magic and the length field.
    const auto wrapped = KestraniTest::blobWithBytes (data, size);

    target.setStateInformation (wrapped.getData(), (int) wrapped.getSize());
    KestraniFuzz::checkStillSound (target, mirror);
    return 0;
}
