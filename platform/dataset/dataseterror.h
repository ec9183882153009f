#pragma once
// The exception the dataset layer throws for everything a program can do wrong
// with a dataset: an unknown field, editing outside edit mode, a bad filter,
// a failed query. The message is Dutch and names the dataset where it helps.
#include <QString>

#include <stdexcept>

namespace platform {

class DatasetError : public std::runtime_error {
public:
    explicit DatasetError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace platform
