/*
 * Checks AES-256-CBC encryption from the inside out: first the raw cipher, the key derivation and
 * the Base64 coder against fixed vectors, then the public calls that chain them. Those public
 * calls take password, salt and IV from the settings, except that decrypting bytes takes its
 * password as an argument. The fixture therefore installs a known set of three before each test,
 * and single tests override one of them to provoke an error. Failures arrive as
 * std::runtime_error, and the tests compare the message texts, which makes the wording part of the
 * contract.
 */
#include "sdk/qo_aes_utils.h"

#include "engine/core/settings.h"
#include "sdk/qo_aes_utils_internal.h"
#include "tests/sdk/sdk_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sdk_test {
namespace {

using Bytes = QoAESUtils::Bytes;
using namespace qo_aes_internal;

// Reads two digits per byte, so "603d" gives 0x60, 0x3d. An odd last digit is dropped without
// notice, and std::stoi throws if a pair does not start with a hex digit. Writing the bound as i +
// 1 < size avoids the unsigned wrap that size - 1 would have on empty input.
Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The message of what `call` throws, or "(nothing thrown)".
std::string ThrownText(const std::function<void()>& call) {
    // Only std::runtime_error and its subclasses become text. Another exception type escapes to
    // the test and fails it, so a change of the thrown type does not go unnoticed.
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

// Throw-away values that exist only in this test: the salt 00 11 .. ff and the IV 0f 0e .. 00.
constexpr const char* kPassword = "test-only-pass16";
// The fixed cipher text "L5NAUJHyO/5jUqBIrsyMCr==" used further down depends on password, salt and
// IV together; changing one of them means computing it again.
constexpr const char* kSalt = "ABEiM0RVZneImaq7zN3u/w==";
constexpr const char* kIv = "Dw4NDAsKCQgHBgUEAwIBAA==";

class QoAESUtilsTest : public test_support::FreshState<&ResetAll> {
protected:
    // Takes the raw setting strings and checks nothing, so that tests can also install values that
    // do not decode.
    static void UseSettings(const char* password, const char* salt, const char* iv) {
        eng::Settings::Current().Override("sdk.aes.password", password);
        eng::Settings::Current().Override("sdk.aes.salt", salt);
        eng::Settings::Current().Override("sdk.aes.iv", iv);
    }
    QoAESUtilsTest() { UseSettings(kPassword, kSalt, kIv); }

    // Members are constructed before the constructor's body runs, so the capture is already
    // listening while the secrets are written into the settings.
    eng::LogCapture m_log;
};

TEST(QoAESCipherTest, MatchesTheNistCbcAes256VectorAndPadsAFullBlock) {
    // NIST SP 800-38A, F.2.5 CBC-AES256.Encrypt.
    const Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes expected = FromHex(
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    // A span of fixed extent requires exactly that many bytes and owns none of them; key and iv
    // must outlive the views.
    const std::span<const std::uint8_t, kKeySize> keyView(key.data(), kKeySize);
    const std::span<const std::uint8_t, kBlockSize> ivView(iv.data(), kBlockSize);

    // 64 bytes of plain text become 80 of cipher text. PKCS#7 pads even a full last block, so that
    // decryption can tell padding from data.
    const Bytes cipher = Cipher(Direction::Encrypt, keyView, ivView, plain);
    // The vector has no padding; PKCS#7 adds one whole block after the four.
    ASSERT_EQ(cipher.size(), plain.size() + kBlockSize);
    // Only the first 64 bytes can be held against the published vector; the last 16 encrypt the
    // padding.
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 64), expected);
    EXPECT_EQ(Cipher(Direction::Decrypt, keyView, ivView, cipher), plain);
    // Without the padding block the last plain block (ending in 0x10) is no valid padding.
    EXPECT_EQ(ThrownText([&] {
                  (void)Cipher(Direction::Decrypt, keyView, ivView, expected);
              }).rfind("AES decryption failed: ", 0),
              0u);
}

TEST(QoAESKeyDerivationTest, MatchesVectorsComputedWithTheOpensslCommandLine) {
    // Expected keys made with `openssl dgst -sha1 -binary`: T = 99 nested hashes of password||salt; the key is
    // sha1(T) (which is PBKDF1's 100-iteration output) followed by the first 12 bytes of sha1("1"||T).
    struct Case {
        const char* password;
        const char* saltHex;
        const char* keyHex;
    };
    // One SHA-1 gives 20 bytes, and the 32-byte key takes the missing 12 from a second hash. The
    // second case has a password outside ASCII, which pins down that its encoded bytes are hashed
    // as they stand.
    const Case cases[] = {
        {"test-only-pass16", "00112233445566778899aabbccddeeff",
         "29142d3fc8e69d883027e9d336955352286b75f3af0b3cecb1ed9403393f7885"},
        {"口令-throwaway", "ffeeddccbbaa99887766554433221100",
         "73dbdcb136e733bb19a010b53e195658950929734c3517b27feaed3b18a5d390"},
    };
    for (const Case& c : cases) {
        const Bytes salt = FromHex(c.saltHex);
        SecretBytes<kKeySize> key;
        DeriveKey(c.password, std::span<const std::uint8_t, kBlockSize>(salt.data(), kBlockSize), key);
        EXPECT_EQ(Bytes(key.View().begin(), key.View().end()), FromHex(c.keyHex)) << c.password;
    }
}

TEST(QoAESBase64Test, EncodesAndDecodesStrictly) {
    // RFC 4648's test vectors.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}};
    // Each pair runs both ways. Empty text must decode to an empty byte list that is present,
    // which is different from the nullopt for malformed text.
    for (const auto& [plain, text] : vectors) {
        EXPECT_EQ(EncodeBase64(BytesOf(plain)), text);
        EXPECT_EQ(DecodeBase64(text), BytesOf(plain)) << text;
    }
    // In turn: a length that is no multiple of four, too much padding, padding in the middle, a
    // leading blank, a trailing newline, a character outside the alphabet, and the '-' of the URL
    // variant.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", " Zg==", "Zg==\n", "Zm9v!A==", "Zm-v"}) {
        EXPECT_FALSE(DecodeBase64(bad).has_value()) << bad;
    }
}

TEST_F(QoAESUtilsTest, EncryptsTextAsTheOpensslCommandLineDoesWithTheDerivedKey) {
    // `printf abc | openssl enc -aes-256-cbc -K <the first derived key above> -iv 0f0e..00 -base64`
    EXPECT_EQ(QoAESUtils::AESEncrypt("abc"), "L5NAUJHyO/5jUqBIrsyMCr==");
    EXPECT_EQ(QoAESUtils::AESDecrypt("L5NAUJHyO/5jUqBIrsyMCr=="), "abc");
    EXPECT_EQ(QoAESUtils::DecryptKey(), kPassword);
    // On success and on failure alike the password, salt and IV must stay out of the log.
    for (const char* secret : {kPassword, kSalt, kIv}) EXPECT_FALSE(m_log.Contains(secret)) << m_log.Text();
}

TEST_F(QoAESUtilsTest, RoundTripsAroundTheBlockSize) {
    // The sizes sit on both sides of a block boundary. The expected length is the next full block
    // above the size: 15 gives 16, 16 gives 32, 17 gives 32 and 1000 gives 1008.
    for (std::size_t size : {1, 15, 16, 17, 1000}) {
        Bytes plain(size);
        // 7 is odd, so the pattern takes on all 256 byte values within 256 steps. The long input
        // thus holds zero bytes, which the text form must carry without stopping at them.
        for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
        const Bytes cipher = QoAESUtils::AESEncrypt(plain);
        EXPECT_EQ(cipher.size(), (size / kBlockSize + 1) * kBlockSize) << size;
        EXPECT_EQ(QoAESUtils::AESDecrypt(cipher, kPassword), plain) << size;

        const std::string text(plain.begin(), plain.end());
        const std::string base64 = QoAESUtils::AESEncrypt(text);
        EXPECT_EQ(base64, EncodeBase64(cipher)) << "the text form is Base64 of the bytes form";
        EXPECT_EQ(QoAESUtils::AESDecrypt(base64), text) << size;
    }
    EXPECT_EQ(QoAESUtils::AESDecrypt(QoAESUtils::AESEncrypt("中文 text")), "中文 text");
}

TEST_F(QoAESUtilsTest, EmptyInputOrPasswordRaiseTheirMessagesInThatOrder) {
    const Bytes some = BytesOf("x");
    struct Case {
        const char* what;
        const char* password;  // the setting
        std::function<void()> call;
        const char* message;
    };
    // The rows with two faults fix the order of the checks: empty input is reported before a
    // missing password. The lone byte "x" is no whole cipher block, yet an empty password is named
    // first, so that check comes before the cipher runs.
    const Case cases[] = {
        {"empty text", kPassword, [] { (void)QoAESUtils::AESEncrypt(std::string_view()); }, "明文不得为空"},
        {"empty bytes", kPassword, [] { (void)QoAESUtils::AESEncrypt(Bytes{}); }, "明文不得为空"},
        {"empty text, no password", "", [] { (void)QoAESUtils::AESEncrypt(""); }, "明文不得为空"},
        {"empty cipher bytes", kPassword, [] { (void)QoAESUtils::AESDecrypt(Bytes{}, kPassword); }, "密文不得为空"},
        {"empty cipher text", kPassword, [] { (void)QoAESUtils::AESDecrypt(""); }, "密文不得为空"},
        {"encrypt text, no password", "", [] { (void)QoAESUtils::AESEncrypt("abc"); }, "密钥不得为空"},
        {"encrypt bytes, no password", "", [&] { (void)QoAESUtils::AESEncrypt(some); }, "密钥不得为空"},
        {"decrypt bytes, empty password", kPassword, [&] { (void)QoAESUtils::AESDecrypt(some, ""); }, "密钥不得为空"},
        {"decrypt text, no password", "", [] { (void)QoAESUtils::AESDecrypt("L5NAUJHyO/5jUqBIrsyMCr=="); },
         "密钥不得为空"},
        {"text that is no Base64", kPassword, [] { (void)QoAESUtils::AESDecrypt("abc"); },
         "the cipher text is not Base64 text"},
    };
    for (const Case& c : cases) {
        eng::Settings::Current().Override("sdk.aes.password", c.password);
        EXPECT_EQ(ThrownText(c.call), c.message) << c.what;
    }
}

TEST_F(QoAESUtilsTest, TheDefaultSettingsHoldNoKey) {
    // Clearing drops the fixture's overrides too. What remains must refuse to encrypt, not fall
    // back to a built-in password.
    eng::Settings::Current().Clear();
    EXPECT_EQ(ThrownText([] { (void)QoAESUtils::AESEncrypt("abc"); }), "密钥不得为空");
}

TEST_F(QoAESUtilsTest, ASaltOrIvThatIsNotBase64Of16BytesIsAnErrorNamingTheSettingNotItsValue) {
    const char* bad[] = {"", "not base64 at all",
                         "ABEiM0RVZneImaq7zN3u",      // 15 bytes
                         "ABEiM0RVZneImaq7zN3u/wA=",  // 17 bytes
                         "ABEiM0RVZneImaq7zN3u/w== "};
    for (const char* setting : {"sdk.aes.salt", "sdk.aes.iv"}) {
        for (const char* value : bad) {
            // All three settings are restored in each round, so exactly one is bad and the message
            // must name that one.
            UseSettings(kPassword, kSalt, kIv);
            eng::Settings::Current().Override(setting, value);
            for (const auto& call : std::initializer_list<std::function<void()>>{
                     [] { (void)QoAESUtils::AESEncrypt("abc"); },
                     [] { (void)QoAESUtils::AESDecrypt("L5NAUJHyO/5jUqBIrsyMCr=="); }}) {
                const std::string message = ThrownText(call);
                EXPECT_EQ(message, std::string(setting) + " is not Base64 text of 16 bytes") << value;
                // An empty needle is found at position 0 of every string, so the leak check makes
                // sense only for values with characters in them.
                if (*value) {
                    EXPECT_EQ(message.find(value), std::string::npos);
                }
            }
        }
    }
}

TEST_F(QoAESUtilsTest, AnyChangeOfPasswordSaltOrIvMakesDecryptionFailOrDiffer) {
    const Bytes plain = BytesOf("a secret of more than one block, 48 bytes long..");
    const Bytes cipher = QoAESUtils::AESEncrypt(plain);
    // A wrong key usually breaks the padding and throws, but by chance the last byte can look like
    // valid padding. Both outcomes count: an error from the cipher, or bytes other than the
    // original.
    const auto decryptsToSomethingElse = [&](const char* password) {
        try {
            return QoAESUtils::AESDecrypt(cipher, password) != plain;
        } catch (const std::runtime_error& e) {
            return std::string(e.what()).starts_with("AES decryption failed: ");
        }
    };
    EXPECT_TRUE(decryptsToSomethingElse("test-only-pass17"));
    UseSettings(kPassword, "ABUpX5WPQbzNleb2mB4u/c==", kIv);
    EXPECT_TRUE(decryptsToSomethingElse(kPassword));
    // Only the last IV byte changes, 00 to 01. CBC mixes the IV into the first block alone, so the
    // padding stays valid and no error is raised: the 16th character turns from 'e' (0x65) into
    // 'd' (0x64).
    UseSettings(kPassword, kSalt, "Dw4GVMfTWJhGNiKSHyNFNA==");
    EXPECT_TRUE(decryptsToSomethingElse(kPassword));
    // With the first set back in place the same cipher text decrypts again, which ties the
    // differences above to the changed settings.
    UseSettings(kPassword, kSalt, kIv);
    EXPECT_EQ(QoAESUtils::AESDecrypt(cipher, kPassword), plain);
}

TEST_F(QoAESUtilsTest, CorruptCipherTextIsACipherErrorWithOpensslsReason) {
    const Bytes cipher = QoAESUtils::AESEncrypt(BytesOf("abc"));
    // Three characters encrypt to one block of 16 bytes; cutting one leaves 15, which is no
    // multiple of the block size.
    Bytes truncated(cipher.begin(), cipher.end() - 1);
    EXPECT_EQ(ThrownText([&] { (void)QoAESUtils::AESDecrypt(truncated, kPassword); }),
              "AES decryption failed: wrong final block length");
    // These throw-away values decrypt to a last block whose final byte is no valid padding.
    Bytes flipped = cipher;
    // One flipped cipher bit scrambles the whole plain block, its padding included.
    flipped.back() ^= 0x01;
    EXPECT_EQ(ThrownText([&] { (void)QoAESUtils::AESDecrypt(flipped, kPassword); }),
              "AES decryption failed: bad decrypt");
    EXPECT_EQ(ThrownText([&] { (void)QoAESUtils::AESDecrypt(cipher, "wrong-password"); }),
              "AES decryption failed: bad decrypt");
}

}  // namespace
}  // namespace sdk_test
