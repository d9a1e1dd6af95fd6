#include "sdk/qo_aes_utils.h"

#include "engine/core/settings.h"
#include "sdk/qo_aes_utils_internal.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>

namespace qo_aes_internal {
namespace {

constexpr int kIterations = 100;
constexpr std::size_t kDigestSize = 20;  // SHA-1

// OpenSSL's reason for the last failure on this thread; the thread's error queue is left empty.
std::string TakeOpenSslReason() {
    const unsigned long code = ERR_peek_last_error();
    const char* reason = code != 0 ? ERR_reason_error_string(code) : nullptr;
    ERR_clear_error();
    return reason ? reason : "unknown reason";
}

// SHA-1 of the parts one after another. `out` may overlap a part: the parts are all read before it is written.
void Sha1(std::initializer_list<std::span<const std::uint8_t>> parts, std::uint8_t* out) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    bool ok = context && EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr) == 1;
    for (auto part : parts) ok = ok && EVP_DigestUpdate(context.get(), part.data(), part.size()) == 1;
    unsigned int size = 0;
    ok = ok && EVP_DigestFinal_ex(context.get(), out, &size) == 1 && size == kDigestSize;
    if (!ok) throw std::runtime_error("SHA-1 failed: " + TakeOpenSslReason());
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

void Wipe(void* data, std::size_t size) noexcept {
    if (size != 0) OPENSSL_cleanse(data, size);
}

void DeriveKey(std::string_view password, std::span<const std::uint8_t, kBlockSize> salt, SecretBytes<kKeySize>& key) {
    static_assert(kKeySize > kDigestSize && kKeySize <= 2 * kDigestSize, "the key takes block 0 and part of block 1");
    // T: the 99th iterate; PBKDF1's output is one more hash of it, and the extension's blocks hash it with a prefix.
    SecretBytes<kDigestSize> iterate;
    Sha1({BytesOf(password), salt}, iterate.Data());
    for (int i = 2; i < kIterations; ++i) Sha1({iterate.View()}, iterate.Data());

    Sha1({iterate.View()}, key.Data());
    SecretBytes<kDigestSize> block1;
    Sha1({BytesOf("1"), iterate.View()}, block1.Data());
    std::memcpy(key.Data() + kDigestSize, block1.Data(), kKeySize - kDigestSize);
}

QoAESUtils::Bytes Cipher(Direction direction, std::span<const std::uint8_t, kKeySize> key,
                         std::span<const std::uint8_t, kBlockSize> iv, std::span<const std::uint8_t> data) {
    const bool encrypt = direction == Direction::Encrypt;
    QoAESUtils::Bytes out(data.size() + kBlockSize);
    auto fail = [&]() -> QoAESUtils::Bytes {
        Wipe(out.data(), out.size());
        throw std::runtime_error(std::string(encrypt ? "AES encryption failed: " : "AES decryption failed: ") +
                                 TakeOpenSslReason());
    };

    // Freeing the context clears the expanded key it holds, whichever way this function is left.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        return fail();
    }
    std::size_t written = 0;
    // EVP counts in int: feed very large inputs in slices.
    constexpr std::size_t kSlice = std::size_t{1} << 30;
    for (std::size_t offset = 0; offset < data.size(); offset += kSlice) {
        const int length = static_cast<int>(std::min(kSlice, data.size() - offset));
        int produced = 0;
        if (EVP_CipherUpdate(context.get(), out.data() + written, &produced, data.data() + offset, length) != 1) {
            return fail();
        }
        written += static_cast<std::size_t>(produced);
    }
    int produced = 0;
    if (EVP_CipherFinal_ex(context.get(), out.data() + written, &produced) != 1) return fail();
    written += static_cast<std::size_t>(produced);

    // The tail past the result may hold a decrypted padding block: wipe it before the vector forgets it.
    Wipe(out.data() + written, out.size() - written);
    out.resize(written);
    return out;
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // EVP_EncodeBlock writes a final NUL
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::optional<QoAESUtils::Bytes> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0 || text.size() > INT_MAX) return std::nullopt;
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    const auto isAlphabet = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    };
    if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), isAlphabet)) {
        return std::nullopt;
    }
    QoAESUtils::Bytes bytes(text.size() / 4 * 3);
    if (text.empty()) return bytes;
    // EVP_DecodeBlock counts the padding as zero bytes; the checks above leave it nothing else to refuse.
    if (EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size())) < 0) {
        return std::nullopt;
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace qo_aes_internal

namespace {

using namespace qo_aes_internal;

constexpr const char* kPasswordSetting = "sdk.aes.password";
constexpr const char* kSaltSetting = "sdk.aes.salt";
constexpr const char* kIvSetting = "sdk.aes.iv";

// Wipes a buffer of secret bytes (a copy of a setting, a decoded block) when the scope ends, on every path.
template <class Buffer>
class WipeOnExit {
public:
    explicit WipeOnExit(Buffer& buffer) : m_buffer(buffer) {}
    ~WipeOnExit() { Wipe(m_buffer.data(), m_buffer.size() * sizeof(*m_buffer.data())); }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    Buffer& m_buffer;
};

// The 16 bytes of a Base64 setting; the error names the setting, never its text.
void ReadBlockSetting(const char* setting, SecretBytes<kBlockSize>& block) {
    std::string text = eng::Settings::Current().GetString(setting);
    WipeOnExit wipeText(text);
    std::optional<QoAESUtils::Bytes> bytes = DecodeBase64(text);
    if (!bytes) throw std::runtime_error(std::string(setting) + " is not Base64 text of 16 bytes");
    WipeOnExit wipeBytes(*bytes);
    if (bytes->size() != kBlockSize) throw std::runtime_error(std::string(setting) + " is not Base64 text of 16 bytes");
    std::memcpy(block.Data(), bytes->data(), kBlockSize);
}

QoAESUtils::Bytes Run(Direction direction, std::span<const std::uint8_t> data, std::string_view password) {
    if (data.empty()) throw std::runtime_error(direction == Direction::Encrypt ? "明文不得为空" : "密文不得为空");
    if (password.empty()) throw std::runtime_error("密钥不得为空");
    SecretBytes<kBlockSize> salt;
    ReadBlockSetting(kSaltSetting, salt);
    SecretBytes<kBlockSize> iv;
    ReadBlockSetting(kIvSetting, iv);
    SecretBytes<kKeySize> key;
    DeriveKey(password, salt.View(), key);
    return Cipher(direction, key.View(), iv.View(), data);
}

}  // namespace

std::string QoAESUtils::DecryptKey() {
    return eng::Settings::Current().GetString(kPasswordSetting);
}

std::string QoAESUtils::AESEncrypt(std::string_view EncryptString) {
    return EncodeBase64(AESEncrypt(BytesOf(EncryptString)));
}

QoAESUtils::Bytes QoAESUtils::AESEncrypt(std::span<const std::uint8_t> EncryptByte) {
    std::string password = DecryptKey();
    WipeOnExit wipePassword(password);
    return Run(Direction::Encrypt, EncryptByte, password);
}

std::string QoAESUtils::AESDecrypt(std::string_view DecryptString) {
    std::optional<Bytes> cipher = DecodeBase64(DecryptString);
    if (!cipher) throw std::runtime_error("the cipher text is not Base64 text");
    std::string password = DecryptKey();
    WipeOnExit wipePassword(password);
    Bytes plain = AESDecrypt(*cipher, password);
    WipeOnExit wipePlain(plain);
    return std::string(plain.begin(), plain.end());
}

QoAESUtils::Bytes QoAESUtils::AESDecrypt(std::span<const std::uint8_t> DecryptByte, std::string_view decryptKey) {
    return Run(Direction::Decrypt, DecryptByte, decryptKey);
}
