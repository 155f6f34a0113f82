/*
 * Checks that startDesktopProgram returns an error text naming the program when the setting's
 * command cannot start, a non-empty text for a blank setting, and an empty text when the command
 * starts.
 */
#include "common/DesktopPrograms.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DesktopPrograms, AProgramThatCannotStartIsReported)
{
    QTemporaryDir settings;
    mb::setSettingsFolder(settings.path());
    mb::setProgramSetting(mb::setting::CalculatorProgram, QStringLiteral("/nonexistent/calculator --mode 1"));
    EXPECT_TRUE(
        mb::startDesktopProgram(mb::setting::CalculatorProgram).contains(QStringLiteral("/nonexistent/calculator")));
    mb::setProgramSetting(mb::setting::CalculatorProgram, QStringLiteral("  "));
    EXPECT_FALSE(mb::startDesktopProgram(mb::setting::CalculatorProgram).isEmpty());
    mb::setProgramSetting(mb::setting::CalculatorProgram, QStringLiteral("true"));
    EXPECT_TRUE(mb::startDesktopProgram(mb::setting::CalculatorProgram).isEmpty());
}
