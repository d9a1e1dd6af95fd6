#pragma once
// QoAESUtils: encrypts and decrypts bytes and texts with AES-256 in CBC mode with PKCS#7 padding, under a key
// derived from a password.
//
// The password (`DecryptKey`), the salt and the initialisation vector are deployment settings, read on every call:
// "sdk.aes.password" (text), "sdk.aes.salt" and "sdk.aes.iv" (each Base64 text of exactly 16 bytes). They are
// secrets: the settings never log them and neither does this class; an error names the setting, never its value.
//
// Key derivation: PBKDF1 with SHA-1 and 100 iterations over the password's UTF-8 bytes followed by the salt gives
// the first 20 key bytes. The remaining 12 are taken from the counter-prefixed extension: with T the 99th SHA-1
// iterate, block k of the derived stream is SHA-1(decimal text of k, T), block 0 being plain SHA-1(T), i.e. the
// PBKDF1 output itself. The 32-byte key is block 0 followed by the first 12 bytes of block 1. The IV is the
// setting's 16 bytes as they are; it is not derived. The derived key, the IV and every intermediate digest are
// wiped (OPENSSL_cleanse) before a call returns or throws; so is a partial plain text when decryption fails.
//
// Errors are thrown to the caller as std::runtime_error with these texts:
//   - empty plain text: "明文不得为空"; empty cipher text: "密文不得为空"; empty password: "密钥不得为空"
//     (checked in that order, before any setting is read);
//   - a salt or IV setting that is not Base64 of 16 bytes: "sdk.aes.salt is not Base64 text of 16 bytes" (or
//     "sdk.aes.iv ...");
//   - text that is not Base64 (AESDecrypt of a text): "the cipher text is not Base64 text";
//   - a cipher failure (wrong key, corrupt cipher text, a length that is no multiple of 16): "AES decryption
//     failed" (or "AES encryption failed") followed by OpenSSL's reason.
//
// Static and stateless: any thread may call (the settings are read-only after start-up).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QoAESUtils {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The password in use: the setting "sdk.aes.password" (empty by default, so every operation under it throws
    // "密钥不得为空" until a deployment sets one).
    static std::string DecryptKey();

    // Base64 text of the cipher bytes of the text's UTF-8 bytes, under DecryptKey().
    static std::string AESEncrypt(std::string_view EncryptString);
    // The cipher bytes, under DecryptKey().
    static Bytes AESEncrypt(std::span<const std::uint8_t> EncryptByte);
    // The plain text of Base64 cipher text, under DecryptKey(). The bytes come back as they were encrypted (UTF-8
    // text when the plain text was); AESDecrypt(AESEncrypt(t)) == t for every non-empty t.
    static std::string AESDecrypt(std::string_view DecryptString);
    // The plain bytes, under the password given.
    static Bytes AESDecrypt(std::span<const std::uint8_t> DecryptByte, std::string_view decryptKey);
};
