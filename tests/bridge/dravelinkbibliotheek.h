#pragma once
// libDravelink.so loaded the way a calling program loads it, with its four
// functions looked up by name, and the string helpers a caller needs.
#include "bridge/dravelink.h"

#include <QString>

#include <dlfcn.h>

#include <gtest/gtest.h>

struct DravelinkBibliotheek {
    void *handle = dlopen(DRAVELINK_BIBLIOTHEEK, RTLD_NOW | RTLD_LOCAL);
    decltype(&::FloridayDLL) floridayDLL = zoek<decltype(&::FloridayDLL)>("FloridayDLL");
    decltype(&::getToken) getToken = zoek<decltype(&::getToken)>("getToken");
    decltype(&::upFoto) upFoto = zoek<decltype(&::upFoto)>("upFoto");
    decltype(&::uploadTradeitem) uploadTradeitem = zoek<decltype(&::uploadTradeitem)>("uploadTradeitem");

    DravelinkBibliotheek() { EXPECT_NE(handle, nullptr) << dlerror(); }
    ~DravelinkBibliotheek()
    {
        if (handle)
            dlclose(handle);
    }
    DravelinkBibliotheek(const DravelinkBibliotheek &) = delete;
    DravelinkBibliotheek &operator=(const DravelinkBibliotheek &) = delete;

    bool geladen() const { return handle && floridayDLL && getToken && upFoto && uploadTradeitem; }

    template <typename F>
    F zoek(const char *naam) const
    {
        return handle ? reinterpret_cast<F>(dlsym(handle, naam)) : nullptr;
    }
};

// A caller's string variable: created from a text, freed at the end.
struct Tekst {
    DravelinkString s = nullptr;
    Tekst() = default;
    explicit Tekst(const QString &t)
        : s(dravelinkStringAlloc(reinterpret_cast<const char16_t *>(t.utf16()), uint32_t(t.size())))
    {
    }
    ~Tekst() { dravelinkStringFree(s); }
    Tekst(const Tekst &) = delete;
    Tekst &operator=(const Tekst &) = delete;
    QString tekst() const { return QString::fromUtf16(s, qsizetype(dravelinkStringLength(s))); }
};
