#pragma once
// The machinery under QoAESUtils, apart from its public face so tests can check each step against published or
// independently computed values: the raw AES-256-CBC cipher with key and IV given, the key derivation, strict
// Base64, and the buffer that wipes itself. Nothing outside sdk/qo_aes_utils.cpp and its tests uses these.
#include "sdk/qo_aes_utils.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qo_aes_internal {

inline constexpr std::size_t kKeySize = 32;    // AES-256
inline constexpr std::size_t kBlockSize = 16;  // the AES block, the IV and the salt

// Overwrites `size` bytes at `data` in a way the compiler may not drop (OPENSSL_cleanse).
void Wipe(void* data, std::size_t size) noexcept;

// Fixed-size key material that wipes itself when it goes, on every path out of its scope. Neither copied nor
// moved, so no unwiped copy can exist.
template <std::size_t N>
class SecretBytes {
public:
    SecretBytes() = default;
    ~SecretBytes() { Wipe(m_bytes.data(), N); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    std::uint8_t* Data() { return m_bytes.data(); }
    std::span<const std::uint8_t, N> View() const { return m_bytes; }

private:
    std::array<std::uint8_t, N> m_bytes{};
};

// The 32-byte key of `password` (its bytes as given, UTF-8 for text) and `salt`: PBKDF1-SHA1 with 100 iterations,
// extended past 20 bytes as qo_aes_utils.h describes. Every intermediate digest is wiped.
void DeriveKey(std::string_view password, std::span<const std::uint8_t, kBlockSize> salt, SecretBytes<kKeySize>& key);

enum class Direction { Encrypt, Decrypt };

// AES-256-CBC with PKCS#7 padding over all of `data`. A failure (bad padding, a cipher length that is no multiple
// of 16) throws std::runtime_error "AES encryption failed: ..." / "AES decryption failed: ..." with OpenSSL's
// reason; the partial output is wiped first. The cipher context, which holds the expanded key, is freed (and
// thereby cleared) on every path.
QoAESUtils::Bytes Cipher(Direction direction, std::span<const std::uint8_t, kKeySize> key,
                         std::span<const std::uint8_t, kBlockSize> iv, std::span<const std::uint8_t> data);

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
std::string EncodeBase64(std::span<const std::uint8_t> bytes);
// Strict decoding: a length that is a multiple of 4, only alphabet characters, '=' only as one or two final
// characters; no whitespace. Anything else is nothing.
std::optional<QoAESUtils::Bytes> DecodeBase64(std::string_view text);

}  // namespace qo_aes_internal
