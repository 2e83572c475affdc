/*
 * Pins the number of parameters a new processor registers.
 */
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

TEST (ParameterLayout, HasSixtyTwoParameters)
{
    TemplateProcessor processor;
    EXPECT_EQ (processor.getParameters().size(), 62);
}
