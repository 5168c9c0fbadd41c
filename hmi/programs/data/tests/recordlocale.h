#pragma once

#include <QLocale>
#include <QtTest/QtTest>

// The record tests run every function twice: in the C locale and under a German
// default locale. Lines must come out byte for byte the same: a decimal point and
// no group separators.
namespace RecordLocale {

inline void addRows()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C locale") << QLocale::c();
    QTest::newRow("German locale") << QLocale(QLocale::German, QLocale::Germany);
}

inline void apply()
{
    QFETCH_GLOBAL(QLocale, locale);
    QLocale::setDefault(locale);
}

} // namespace RecordLocale
