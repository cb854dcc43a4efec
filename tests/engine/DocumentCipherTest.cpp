#include "engine/file/DocumentCipher.h"
#include "engine/grid/Mgr.h"

#include <gtest/gtest.h>

using namespace tabrino;

namespace {

TEST(DocumentCipher, KeyOfAPassword) {
    EXPECT_EQ(Mgr::PassToEncrPass(QString()), 1);
    EXPECT_EQ(Mgr::PassToEncrPass(QStringLiteral("A")), 75);
    EXPECT_EQ(Mgr::PassToEncrPass(QStringLiteral("AB")), 7566);
    // Long passwords wrap modulo 2^32; a negative key counts its minus sign as a digit.
    EXPECT_EQ(Mgr::PassToEncrPass(QStringLiteral("secret")), 2049542260);
    EXPECT_EQ(Mgr::PassToEncrPass(QStringLiteral("p\u00e4ssw\u00f6rd \u6771")), 1163749233);
}

TEST(DocumentCipher, EnciphersToUpperCaseHexAndBack) {
    // The check token with the key of the empty password (state 1).
    EXPECT_EQ(EncipherText(QStringLiteral("60718"), 1), QStringLiteral("36DD85EEB1"));
    EXPECT_EQ(EncipherText(QStringLiteral("60718"), 2049542260), QStringLiteral("BE8484AA17"));
    for (const QString& text :
         {QString(), QStringLiteral("a"), QStringLiteral("M\u00fcller \u6771 \U0001F600"),
          QStringLiteral("\u2800|\u2800{$STR-ITM:}")}) {
        for (qint32 key : {1, 75, -748678281, 65536}) {
            const QString hex = EncipherText(text, key);
            EXPECT_EQ(hex.size(), text.toUtf8().size() * 2);
            EXPECT_EQ(hex, hex.toUpper());
            EXPECT_EQ(DecipherText(hex, key), text);
            EXPECT_EQ(DecipherText(hex.toLower(), key), text);
        }
    }
    // Only the low 16 bits of the key count.
    EXPECT_EQ(EncipherText(QStringLiteral("x"), 1), EncipherText(QStringLiteral("x"), 65537));
}

TEST(DocumentCipher, DecipheringBadText) {
    const QString hex = EncipherText(QStringLiteral("abc"), 75);
    EXPECT_EQ(DecipherText(hex + u'F', 75), QStringLiteral("abc")); // a last single digit
    EXPECT_EQ(DecipherText(hex + QStringLiteral("G0"), 75), QString());
    EXPECT_EQ(DecipherText(QStringLiteral("0 "), 75), QString());
    EXPECT_EQ(DecipherText(QStringLiteral("\uFF10\uFF10"), 75), QString());
    // The state advances with the cipher byte: a wrong key gives other bytes, not an error.
    EXPECT_NE(DecipherText(hex, 76), QStringLiteral("abc"));
}

TEST(DocumentCipher, EncrWithSettingsUsesTheDocumentPassword) {
    EngineScope engine;
    EXPECT_EQ(Mgr::EncrWithSettings(QStringLiteral("60718")), QStringLiteral("36DD85EEB1"));
    engine.Doc().DocumentPassword = QStringLiteral("secret");
    EXPECT_EQ(Mgr::EncrWithSettings(QStringLiteral("60718")), QStringLiteral("BE8484AA17"));
}

} // namespace
