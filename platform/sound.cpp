/*
 * Plays a sine tone by piping generated 8 kHz unsigned 8-bit samples to the aplay program, waiting
 * until it finishes. While a ToneRecorder exists, its constructor has installed it as the active
 * recorder, and Beep only appends the frequency and duration to it. The destructor sets the active
 * recorder back to null.
 */
#include "platform/sound.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <numbers>

namespace Sound {

namespace {

ToneRecorder*& activeRecorder()
{
    static ToneRecorder* recorder = nullptr;
    return recorder;
}

constexpr int SampleRate = 8000;

// A sine tone as unsigned 8-bit mono samples.
QByteArray samples(int frequency, int milliseconds)
{
    // One sample per 1/8000 s. For example, 250 ms gives 8000 × 250 / 1000 = 2000 samples.
    QByteArray data(SampleRate * milliseconds / 1000, Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(128 + 90 * std::sin(2 * std::numbers::pi * frequency * i / SampleRate));
    return data;
}

}

void Beep(int frequency, int milliseconds)
{
    if (ToneRecorder* recorder = activeRecorder()) {
        // Recorded before any check, so zero or negative values are kept as given.
        recorder->tones.push_back({frequency, milliseconds});
        return;
    }
    // The ALSA player is the sound device where there is one; without it the tone is silent.
    static const QString player = QStandardPaths::findExecutable(QStringLiteral("aplay"));
    if (player.isEmpty() || frequency <= 0 || milliseconds <= 0)
        return;
    QProcess process;
    process.start(player, {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-f"),
                           QStringLiteral("U8"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-r"),
                           QString::number(SampleRate)});
    if (!process.waitForStarted(1000))
        return;
    process.write(samples(frequency, milliseconds));
    process.closeWriteChannel();
    // Allows the tone's own length plus two seconds before killing the player.
    if (!process.waitForFinished(milliseconds + 2000))
        process.kill();
}

ToneRecorder::ToneRecorder()
{
    activeRecorder() = this;
}

ToneRecorder::~ToneRecorder()
{
    activeRecorder() = nullptr;
}

}
