#include "OstrelKit/scenes/SceneFetch.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <memory>
#include <mutex>

namespace ostrel::SceneFetch {

namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct UrlFree {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlText {
    void operator()(char* s) const { curl_free(s); }
};

size_t receive(char* data, size_t size, size_t count, void* user) {
    const Sink& sink = *static_cast<const Sink*>(user);
    const size_t bytes = size * count;
    return sink(data, bytes) ? bytes : 0;  // 0 makes curl stop with a write error
}

}  // namespace

Answer get(const std::string& url, const SceneLibrary::Session& session, const Sink& sink) {
    globalInit();
    Answer answer;
    std::unique_ptr<CURL, EasyFree> curl(curl_easy_init());
    if (!curl) {
        answer.error = "The network library could not start a transfer.";
        return answer;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https,file");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, session.maxRedirects);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(session.connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(session.stallTimeout.count()));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    const CURLcode done = curl_easy_perform(c);
    if (done != CURLE_OK) {
        answer.error = errorText[0] ? errorText : curl_easy_strerror(done);
        if (answer.error.back() != '.') answer.error += '.';
    }
    const char* scheme = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_SCHEME, &scheme) == CURLE_OK && scheme) {
        const std::string s(scheme);
        answer.http = s == "HTTPS" || s == "https" || s == "HTTP" || s == "http";
    }
    if (answer.http) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
    return answer;
}

bool isURL(const std::string& text) {
    std::unique_ptr<CURLU, UrlFree> u(curl_url());
    return u && curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) == CURLUE_OK;
}

std::string folderOf(const std::string& url) {
    std::unique_ptr<CURLU, UrlFree> u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
    char* rawPath = nullptr;
    if (curl_url_get(u.get(), CURLUPART_PATH, &rawPath, 0) != CURLUE_OK) return {};
    std::unique_ptr<char, CurlText> path(rawPath);
    std::string p(path.get());
    const size_t slash = p.rfind('/');
    p = slash == std::string::npos ? "/" : p.substr(0, slash + 1);
    curl_url_set(u.get(), CURLUPART_PATH, p.c_str(), 0);
    curl_url_set(u.get(), CURLUPART_QUERY, nullptr, 0);
    curl_url_set(u.get(), CURLUPART_FRAGMENT, nullptr, 0);
    char* rawOut = nullptr;
    if (curl_url_get(u.get(), CURLUPART_URL, &rawOut, 0) != CURLUE_OK) return {};
    std::unique_ptr<char, CurlText> out(rawOut);
    return out.get();
}

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
    EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(context_), EVP_sha256(), nullptr);
}

Sha256::~Sha256() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(context_)); }

void Sha256::add(const char* data, size_t size) { EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(context_), data, size); }

std::string Sha256::hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(context_), digest, &length);
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 15];
    }
    return out;
}

}  // namespace ostrel::SceneFetch
