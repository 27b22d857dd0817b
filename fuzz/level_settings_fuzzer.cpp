// A level's packed "Settings" value as another program may have stored it, and the
// numbering of levels on the slider, against arbitrary values.
#include "fuzz_check.h"
#include "levels/level_numbering.h"
#include "levels/settings_packing.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

namespace {

constexpr std::uint32_t kReservedBits = 3u << 24;

// Any stored value unpacks to states that pack to a value without the reserved bits and
// read back the same; states made up here survive packing as their low two bits say.
void Packing(FuzzedDataProvider& data)
{
    const std::uint32_t stored = data.ConsumeIntegral<std::uint32_t>();
    const SwitchStates states = UnpackSettings(stored);
    const std::uint32_t packed = PackSettings(states);
    FUZZ_CHECK((packed & kReservedBits) == 0);
    FUZZ_CHECK(packed != kSettingsAbsent);
    FUZZ_CHECK(UnpackSettings(packed) == states);

    SwitchStates made;
    for (const SwitchInfo& info : kSwitches) {
        auto state = static_cast<SwitchState>(data.ConsumeIntegral<std::uint32_t>());
        made[static_cast<std::size_t>(info.id)] = state;
    }
    const SwitchStates back = UnpackSettings(PackSettings(made));
    for (const SwitchInfo& info : kSwitches) {
        const auto low = static_cast<std::uint32_t>(made[static_cast<std::size_t>(info.id)]) & 3u;
        const auto read = static_cast<std::uint32_t>(back[static_cast<std::size_t>(info.id)]);
        FUZZ_CHECK(read == (!info.threeWay && low == 3u ? 1u : low));
    }
}

// Slider indices and positions map onto each other one to one, inside the collection.
void Numbering(FuzzedDataProvider& data)
{
    LevelNumbering numbering;
    numbering.count = data.ConsumeIntegralInRange<int>(0, 64);
    numbering.originalPosition =
        numbering.count == 0 ? kNoPosition : data.ConsumeIntegralInRange<int>(kNoPosition, numbering.count - 1);
    numbering.showOriginal = data.ConsumeBool();
    const int sliderCount = SliderCount(numbering);
    FUZZ_CHECK(sliderCount >= 0 && sliderCount <= numbering.count);
    for (int index = 0; index < sliderCount; ++index) {
        const int position = ToPosition(numbering, index);
        FUZZ_CHECK(position >= 0 && position < numbering.count);
        FUZZ_CHECK(ToSliderIndex(numbering, position) == index);
    }
    const std::uint32_t stored = data.ConsumeIntegral<std::uint32_t>();
    const int current = LimitCurrentLevel(stored, numbering.count);
    FUZZ_CHECK(current >= -1 && current < numbering.count);
    FUZZ_CHECK(numbering.count > 0 || current == -1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    Packing(data);
    Numbering(data);
    return 0;
}
