/*
 * Builds a small chain of trust with OpenSSL and saves it as PEM files. A self-signed authority
 * comes first, because its key signs the server certificate and its name and key identifier go
 * into it. Both pass through the same builder, which tells them apart by whether an issuer is
 * given. The checked steps throw std::runtime_error, and smart pointers release keys and
 * certificates.
 */
#include "tests/comun/certificadosPrueba.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace pruebasNorv {

namespace {

using Clave = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

void exigir(bool ok, const char* que) {
    if (!ok) throw std::runtime_error(std::string("certificados de prueba: ") + que);
}

// The context gives OpenSSL the subject and issuer certificates, from which values such as "hash"
// and "keyid:always" are computed. X509_add_ext stores a copy, so the local extension is freed
// here.
void extension(X509* x, X509* emisor, int nid, const char* valor) {
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, emisor, x, nullptr, nullptr, 0);
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    exigir(e != nullptr, valor);
    X509_add_ext(x, e, -1);
    X509_EXTENSION_free(e);
}

// A null `emisor` makes a self-signed authority; otherwise `firma` must be the private key of
// `emisor`.
Cert certificado(EVP_PKEY* publica, EVP_PKEY* firma, X509* emisor, const char* cn, long serie) {
    Cert x(X509_new(), &X509_free);
    // Versions count from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(x.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x.get()), serie);
    // Starting an hour in the past tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(x.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x.get()), 86400);
    X509_set_pubkey(x.get(), publica);
    X509_NAME* n = X509_get_subject_name(x.get());
    X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn),
                               -1, -1, 0);
    X509* firmante = emisor ? emisor : x.get();
    X509_set_issuer_name(x.get(), X509_get_subject_name(firmante));
    // Hashes the public key, so it must already be set.
    extension(x.get(), firmante, NID_subject_key_identifier, "hash");
    if (emisor) {
        extension(x.get(), firmante, NID_authority_key_identifier, "keyid:always");
        extension(x.get(), firmante, NID_basic_constraints, "critical,CA:FALSE");
        // Clients connecting by IP address match this entry.
        extension(x.get(), firmante, NID_subject_alt_name, "IP:127.0.0.1");
        extension(x.get(), firmante, NID_ext_key_usage, "serverAuth");
    } else {
        extension(x.get(), firmante, NID_basic_constraints, "critical,CA:TRUE");
        extension(x.get(), firmante, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signing comes last because the signature covers every field and extension above.
    exigir(X509_sign(x.get(), firma, EVP_sha256()) > 0, "firma");
    return x;
}

template <class F>
void escribir(const std::filesystem::path& ruta, F&& f) {
    FILE* a = std::fopen(ruta.c_str(), "w");
    exigir(a != nullptr, "no se puede escribir un PEM");
    const bool ok = f(a);
    std::fclose(a);
    exigir(ok, "PEM");
}

}  // namespace

CertificadosPrueba CertificadosPrueba::crear(const std::filesystem::path& carpeta) {
    std::filesystem::create_directories(carpeta);
    Clave claveCa(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    Clave claveServidor(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    exigir(claveCa && claveServidor, "claves");
    Cert ca = certificado(claveCa.get(), claveCa.get(), nullptr, "CA de pruebas de norv", 1);
    Cert servidor = certificado(claveServidor.get(), claveCa.get(), ca.get(), "127.0.0.1", 2);
    CertificadosPrueba c{carpeta, carpeta / "ca.pem", carpeta / "servidor.pem",
                         carpeta / "servidor.key"};
    escribir(c.ca, [&](FILE* f) { return PEM_write_X509(f, ca.get()) == 1; });
    escribir(c.servidor, [&](FILE* f) { return PEM_write_X509(f, servidor.get()) == 1; });
    // No cipher is given, so the key is written unencrypted and loads without a passphrase.
    escribir(c.clave, [&](FILE* f) {
        return PEM_write_PrivateKey(f, claveServidor.get(), nullptr, nullptr, 0, nullptr,
                                    nullptr) == 1;
    });
    return c;
}

}  // namespace pruebasNorv
