#pragma once

// Keeps a text edit's content within a number of bytes of UTF-8, for names
// that are stored in fixed-size fields: what is typed or pasted beyond the
// limit is cut at a character boundary, so nothing is lost later on a save
// without the user having seen it.

#include <QValidator>

class CByteLengthValidator : public QValidator
{
    Q_OBJECT

public:
    explicit CByteLengthValidator(size_t maxBytes, QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;

    // The rule as the user reads it beside the edit.
    QString GetRuleText() const;

private:
    size_t m_nMaxBytes;
};
