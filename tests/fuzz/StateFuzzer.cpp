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
KestraniFuzz::ReusedProcessor& processors()
{
    // Kept until the process ends, for the same reason as JUCE's initialiser (see startJuce).
    static auto* instance = new KestraniFuzz::ReusedProcessor();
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

    auto& reused = processors();
    auto& target = reused.target;
    const auto checkStillSound = [&] { KestraniFuzz::checkStillSound (target, reused.mirror); };

    // The raw bytes, as a host hands them over ...
    reused.run ([&] { target.setStateInformation (data, (int) size); }, checkStillSound);

    // ... and the same bytes as the XML text of a well-formed blob, so that the fuzzer spends its
    // time in the parser and the restore rather than on the magic and the length field.
    const auto wrapped = KestraniTest::blobWithBytes (data, size);

    reused.run ([&] { target.setStateInformation (wrapped.getData(), (int) wrapped.getSize()); }, checkStillSound);
    return 0;
}
