/*
 * Runs MaskConnectionSecrets over connection texts as a parameterized suite. The cases are a bare
 * data-source name, plain and braced passwords, blanks around the key, a mixed-case key, an
 * unclosed brace and a key that only ends in PWD.
 */
#include "common/connection_text.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char* text;
    const char* logged;
};

class MaskConnectionSecretsTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskConnectionSecretsTest, HidesPasswordsOnly)
{
    EXPECT_EQ(MaskConnectionSecrets(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().logged));
}

// A plain value runs to the next ";", so "ge;heim" keeps its tail, while a braced value swallows
// ";" and doubled braces up to its closing brace or, when unclosed, to the end.
INSTANTIATE_TEST_SUITE_P(
    Texts, MaskConnectionSecretsTest,
    ::testing::Values(
        MaskCase{"gw_pg", "gw_pg"},
        MaskCase{"DRIVER={PostgreSQL Unicode};SERVER=db;UID=kasse;PWD=geheim;DATABASE=wirtex",
                 "DRIVER={PostgreSQL Unicode};SERVER=db;UID=kasse;PWD=***;DATABASE=wirtex"},
        MaskCase{"DSN=wirtex;user=kasse;Password=ge;heim", "DSN=wirtex;user=kasse;Password=***;heim"},
        MaskCase{"PWD={a;b}}c};SERVER=db", "PWD=***;SERVER=db"},
        MaskCase{"SERVER=db; pwd = x1 ;UID=u", "SERVER=db; pwd = ***;UID=u"},
        MaskCase{"PWD={unterminated;SERVER=db", "PWD=***"},
        // A key that only ends in PWD is no password.
        MaskCase{"OLDPWD=x;PWD=y", "OLDPWD=x;PWD=***"}));

}  // namespace
