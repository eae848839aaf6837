#pragma once
// Tests of objects that need a view: each starts in the first language with
// its own view in force and leaves the seams, the globals and the locale as
// a fresh program has them.
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "objects/Ansicht.h"
#include "platform/Seams.h"

#include <QtCore/QLocale>
#include <gtest/gtest.h>

class ObjectFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        LanguageIndex = 0;
        CurrentView = &View;
    }
    void TearDown() override
    {
        CurrentView = nullptr;
        LanguageIndex = 0;
        resetSeams();
        resetGlobals();
        QLocale::setDefault(QLocale::system());
    }
    TAnsicht View;
};
