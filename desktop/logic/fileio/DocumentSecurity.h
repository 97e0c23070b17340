// The document-security (DRM) client some sites install: asked whether a file is protected and
// to decrypt it in place before a list is read. No such client exists on this platform, so
// createDocumentSecurityClient() gives none and the import reads files as they are; the
// question which Windows version the PC runs is not asked either.
#pragma once

#include <QString>

#include <memory>

namespace fileio {

class DocumentSecurityClient {
public:
    virtual ~DocumentSecurityClient() = default;
    // 1 when `path` is protected.
    virtual int check(const QString &path) = 0;
    virtual void decrypt(const QString &source, const QString &destination) = 0;
};

inline std::unique_ptr<DocumentSecurityClient> createDocumentSecurityClient() { return nullptr; }

// Decrypts `path` in place when `client` says it is protected; nothing without a client.
inline void decryptInPlace(DocumentSecurityClient *client, const QString &path) {
    if (client && client->check(path) == 1) client->decrypt(path, path);
}

}  // namespace fileio
