#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "korvel/real/in_range_ops.h"

// The unpacked product and the data-dependent selection have a machine form
// (a conditional move) and a portable form, which compile-time evaluation
// and other targets use. Both must give the same bits, also at the
// threshold where the product changes its normalisation:
// 8421376 * 16711935 is exactly 2^47 - 2^15.
namespace korvel::real_detail {
namespace {

struct ProductCase {
  std::uint64_t a;
  std::uint64_t b;
};

constexpr std::array<ProductCase, 6> kProducts = {{
    {0x800000, 0x800000},   // 2^46: the normalising form
    {0xFFFFFF, 0xFFFFFF},   // just under 2^48: the full form
    {8421376, 16711935},    // exactly at the threshold
    {8421376, 16711934},    // one significand below it
    {0xB504F3, 0xB504F3},   // near 2^47 from below
    {0x1000000, 0xC00000},  // 2^24 stands for 2^23 one exponent up
}};

template <std::size_t... i>
constexpr std::array<Unpacked, sizeof...(i)> portable_products(std::index_sequence<i...>) {
  return {times({kProducts[i].a, 3}, {kProducts[i].b, -5})...};
}

TEST(UnpackedOps, MachineAndPortableFormsAgree) {
  constexpr auto kPortable = portable_products(std::make_index_sequence<kProducts.size()>());
  for (std::size_t i = 0; i < kProducts.size(); ++i) {
    volatile std::uint64_t a = kProducts[i].a;
    volatile std::uint64_t b = kProducts[i].b;
    const Unpacked machine = times({a, 3}, {b, -5});
    EXPECT_EQ(machine.significand, kPortable[i].significand) << i;
    EXPECT_EQ(machine.exponent, kPortable[i].exponent) << i;
  }

  constexpr std::array<std::uint64_t, 3> kX = {99, 100, 101};
  constexpr std::array<std::uint64_t, 3> kSelected = {select_at_least(kX[0], 100, 1, 2),
                                                      select_at_least(kX[1], 100, 1, 2),
                                                      select_at_least(kX[2], 100, 1, 2)};
  static_assert(kSelected[0] == 2 && kSelected[1] == 1 && kSelected[2] == 1);
  for (std::size_t i = 0; i < kX.size(); ++i) {
    volatile std::uint64_t x = kX[i];
    EXPECT_EQ(select_at_least(x, 100, 1, 2), kSelected[i]) << i;
  }
}

}  // namespace
}  // namespace korvel::real_detail
