#pragma once
// Texts that printed documents spell out: a document's date in words and a
// money amount in Russian words.

#include <QString>

class Date;

// The date as business documents print it: the day in two digits between
// quote characters, the month in the genitive, the year and "г." (" 05 " in
// quotes, then " марта 2007 г."). Print routines pass the main window's quote,
// job.inputs().dateQuote. A date that is not a date (an empty date box read by
// the caller) throws std::invalid_argument.
QString DocumentDateText(const Date& date, const QString& quote = QStringLiteral("\""));

// The amount in Russian words: " Одна тысяча двести тридцать четыре рубля 50 копеек".
// The text is first normalised in place: "-", ":" and "," become ".", the number
// at its start is read ("" or "abc" read as 0) and written as rubles, "-" and two
// kopeck digits ("1234-50"). Amounts of a trillion rubles and more, and negative
// amounts, show the message "Неправильный формат введенной суммы" and give "".
// Callers that spell a count print the part before its first "руб".
QString AmountInWords(QString& amount);
