// The hash's inner loop built for processors with AVX2, which take twice the bytes a step of
// what every x86-64 processor has; ContentHash::Add uses it where the processor has them. The
// result is the same to the bit, and so is the state it leaves.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cstddef>

namespace qvr::detail {

void AddToHashWithAvx2(XXH3_state_t* state, const void* bytes, size_t size) {
  XXH3_128bits_update(state, bytes, size);
}

}  // namespace qvr::detail
