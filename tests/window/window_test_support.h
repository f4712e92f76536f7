// Small helpers the window tests share.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <unistd.h>

#include <QString>

// Whether the Italian locale, whose decimal separator is a comma, is installed.
inline bool italianInstalled() {
    locale_t italian = newlocale(LC_NUMERIC_MASK, "it_IT.UTF-8", static_cast<locale_t>(nullptr));
    if (italian == static_cast<locale_t>(nullptr))
        return false;
    freelocale(italian);
    return true;
}

// A number as the window writes it, read with the C library in place of the program's own
// conversion.
inline long double numberIn(QString text, QChar separator) {
    return std::strtold(text.replace(separator, u'.').toLatin1().constData(), nullptr);
}

// The process's resident memory.
inline double residentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}
