#include "data/content_hash.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "data/os_file.h"

#ifdef QVR_CONTENT_HASH_AVX2
#include <cpuid.h>
#endif

namespace qvr {

#ifdef QVR_CONTENT_HASH_AVX2
namespace detail {
void AddToHashWithAvx2(XXH3_state_t* state, const void* bytes, size_t size);
}  // namespace detail

namespace {

// Whether the processor has AVX2 and the system keeps its registers. Asked the first time a
// hash is made: the compiler's own check asks the processor at every start, hashing or not.
bool HasAvx2() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_OSXSAVE) == 0 || (ecx & bit_AVX) == 0) return false;
  unsigned xcrLow = 0, xcrHigh = 0;
  __asm__("xgetbv" : "=a"(xcrLow), "=d"(xcrHigh) : "c"(0));
  if ((xcrLow & 6) != 6) return false;  // the system must save both the SSE and the AVX registers
  if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) return false;
  return (ebx & bit_AVX2) != 0;
}

}  // namespace
#endif

struct ContentHash::State {
  XXH3_state_t xxh;
};

ContentHash::ContentHash() : state_(std::make_unique<State>()) { XXH3_128bits_reset(&state_->xxh); }
ContentHash::~ContentHash() = default;
ContentHash::ContentHash(ContentHash&&) noexcept = default;
ContentHash& ContentHash::operator=(ContentHash&&) noexcept = default;

void ContentHash::Add(std::string_view bytes) {
#ifdef QVR_CONTENT_HASH_AVX2
  static const bool avx2 = HasAvx2();
  if (avx2) {
    detail::AddToHashWithAvx2(&state_->xxh, bytes.data(), bytes.size());
    return;
  }
#endif
  XXH3_128bits_update(&state_->xxh, bytes.data(), bytes.size());
}

std::string ContentHash::Hex() const {
  XXH128_canonical_t canonical;
  XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(&state_->xxh));
  constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char byte : canonical.digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

std::string HashOfFile(const std::string& path, uint64_t* size) {
  uint64_t length = 0;
  os::File file = os::OpenForReading(path, length);
  ContentHash hash;
  // A piece that stays in the cache between the read and the hash, and costs no fresh memory
  // to be made and given back for every file hashed.
  char piece[1 << 16];
  uint64_t total = 0;
  for (;;) {
    const size_t got = file.Read(piece, sizeof piece, path);
    if (got == 0) break;
    hash.Add(std::string_view(piece, got));
    total += got;
  }
  if (size != nullptr) *size = total;
  return hash.Hex();
}

std::string HashOf(std::string_view bytes) {
  ContentHash hash;
  hash.Add(bytes);
  return hash.Hex();
}

}  // namespace qvr
