#pragma once
#include "cipher/cipher_result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The key with which receipt values are enciphered. It lives in a key file whose path comes
// from the settings, never in the code. The file holds the 32 key bytes as 64 hex digits
// (upper or lower case; blanks and line ends are ignored). The key never reaches a log,
// a message or an error text.
class CipherKey {
public:
    static constexpr int kBytes = 32;

    struct Loaded;

    // Reads the key file. When it does not exist, writes a fresh random key into it, readable
    // and writable by the owner only (0600), and uses that from then on.
    static CipherResult<Loaded> loadOrCreate(const QString& path);

    // A key from its bytes (tools and tests); an invalid key unless there are exactly 32.
    static CipherKey fromBytes(QByteArrayView bytes);

    CipherKey() = default;  // invalid: enciphers nothing
    bool isValid() const { return bytes_.size() == kBytes; }
    QByteArrayView bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

struct CipherKey::Loaded {
    CipherKey key;
    bool created = false;  // the file was written just now
};
