/*
 * Stands in for a camera by painting colour bars and the current time into frames of a chosen
 * size. With a device present, the constructor selects driver 0, which draws one frame, starts a
 * 100 ms timer and reports the connection; from then on each tick draws and delivers a frame and
 * slides the bars by the speed property. Format and property changes redraw at once. A recording
 * is built from ten frames taken a pause apart, and a still can be padded out to a set size.
 */
#include "platform/TestPatternCapture.h"

#include "core/AtomicFile.h"
#include "core/passes/AviFile.h"
#include "platform/Pause.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QTime>

#include <algorithm>

namespace {
// The choosable frame sizes; formats() lists them in this order, so a format index picks the size
// in nextFrame.
const QSize FrameSizes[] = {{176, 144}, {320, 240}, {352, 288}, {640, 480}};
constexpr int FrameIntervalMs = 100;
// What precedes the pixels in a 24-bit bitmap file.
constexpr int BitmapHeaderBytes = 54;

// Writes value low byte first into four existing bytes starting at 'at', e.g. 0x00012345 becomes
// 45 23 01 00.
void PutLittleEndian32(QByteArray& bytes, int at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
} // namespace

TestPatternCapture::TestPatternCapture(const VideoCaptureDevices::TestPatternSettings& settings) : settings_(settings) {
    timer_.setInterval(FrameIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &TestPatternCapture::drawFrame);
    // Without a device, no driver is chosen, the timer never starts and no frame is delivered.
    if (settings_.devicePresent)
        setDriverIndex(0);
}

int TestPatternCapture::driverCount() const {
    // A second driver exists only when a broken device is also set up.
    return settings_.devicePresent ? (settings_.brokenDevice ? 2 : 1) : 0;
}

QString TestPatternCapture::driverName(int index) const {
    if (index == 0 && settings_.devicePresent)
        return QStringLiteral("Test pattern");
    return index == 1 && driverCount() == 2 ? QStringLiteral("Broken camera") : QString();
}

bool TestPatternCapture::setDriverIndex(int index) {
    // Only driver 0 can be chosen; asking for the broken one, or any driver without a device,
    // gives false and changes nothing.
    if (index != 0 || !settings_.devicePresent)
        return false;
    driverIndex_ = 0;
    drawFrame();
    timer_.start();
    emit statusReport(1, QStringLiteral("Test pattern connected"));
    return true;
}

QString TestPatternCapture::driverDescription() const {
    return settings_.devicePresent ? QStringLiteral("Test pattern: colour bars and the time") : QString();
}

void TestPatternCapture::stopPreview() {
    timer_.stop();
}

bool TestPatternCapture::hasOption(Option option) const {
    // No option exists before a driver is chosen, and audio, pre-roll and user confirmation are
    // never offered.
    return driverIndex_ >= 0 && option != Option::Audio && option != Option::PreRoll && option != Option::UserConfirm;
}

std::vector<VideoFormat> TestPatternCapture::formats() const {
    std::vector<VideoFormat> all;
    if (settings_.devicePresent)
        for (const QSize& size : FrameSizes)
            all.push_back({size, QStringLiteral("RGB24"), 1000.0 / FrameIntervalMs});
    return all;
}

bool TestPatternCapture::setFormatIndex(int index) {
    // The base class checks and stores the index; the frame is redrawn only when it was taken.
    if (!VideoCapture::setFormatIndex(index))
        return false;
    drawFrame();
    return true;
}

std::vector<VideoProperty> TestPatternCapture::properties() const {
    if (!settings_.devicePresent)
        return {};
    // Each property carries its current value, so a caller reading them back sees the last value
    // set.
    return {{QStringLiteral("Brightness"), -100, 100, brightness_}, {QStringLiteral("Bar speed"), 0, 10, speed_}};
}

void TestPatternCapture::setPropertyValue(int index, int value) {
    const auto all = properties();
    if (index < 0 || index >= static_cast<int>(all.size()))
        return;
    // Out-of-range values are pulled to the nearest limit, e.g. brightness 150 becomes 100; index
    // 0 is brightness and index 1 the bar speed.
    value = std::clamp(value, all[index].minimum, all[index].maximum);
    (index == 0 ? brightness_ : speed_) = value;
    drawFrame();
}

bool TestPatternCapture::stillBitmap(QByteArray& bytes, QString& error) const {
    if (!VideoCapture::stillBitmap(bytes, error))
        return false;
    // A still shorter than the set size is padded with zero bytes to exactly that size, and the
    // length field at byte 2 of the bitmap header is rewritten to match, e.g. 1000 bytes with
    // stillBytes 1500 gains 500 zeros and reads 1500.
    if (settings_.stillBytes > bytes.size()) {
        const int size = static_cast<int>(settings_.stillBytes);
        bytes.append(QByteArray(size - bytes.size(), '\0'));
        PutLittleEndian32(bytes, 2, static_cast<quint32>(size));
    }
    return true;
}

FileError TestPatternCapture::saveCaptureFile(const std::string& path) {
    // Without a chosen driver the base class decides what saving does.
    if (!canRecord())
        return VideoCapture::saveCaptureFile(path);
    constexpr int framesPerSecond = 1000 / FrameIntervalMs;
    std::vector<std::string> frames;
    QSize size;
    for (int i = 0; i < framesPerSecond; ++i) {
        // The pause lets events run between frames and is shortened by the test pause scale, so
        // tests record quickly.
        if (i > 0)
            StartUp::Pause(FrameIntervalMs / 1000.0); // the next frame comes
        const QImage frame = nextFrame().convertToFormat(QImage::Format_RGB888);
        size = frame.size();
        QByteArray bitmap;
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::WriteOnly);
        frame.save(&buffer, "BMP");
        // Only the pixel rows after the header are kept for each frame; all frames share the last
        // frame's size, which is the same for all ten.
        frames.emplace_back(bitmap.constData() + BitmapHeaderBytes, bitmap.size() - BitmapHeaderBytes);
    }
    return WriteFileAtomically(path, AviFile::UncompressedVideo(size.width(), size.height(), framesPerSecond, frames));
}

void TestPatternCapture::drawFrame() {
    deliverFrame(nextFrame());
}

QImage TestPatternCapture::nextFrame() {
    // Before any format is chosen, frames are 320 by 240.
    const QSize size = formatIndex_ >= 0 ? FrameSizes[formatIndex_] : QSize(320, 240);
    QImage frame(size, QImage::Format_RGB32);
    QPainter p(&frame);
    static const QColor bars[] = {Qt::white,   Qt::yellow, Qt::cyan, Qt::green,
                                  Qt::magenta, Qt::red,    Qt::blue, Qt::black};
    const int barWidth = std::max(1, size.width() / 8);
    // The bars slide right, each colour handing on to the next.
    const int shift = step_ % barWidth;
    // shift is how far the bars have slid within one bar width and turn how many whole bars they
    // have moved; at width 320 (bars 40 wide) and step 100, shift is 20 and turn 2.
    const int turn = step_ / barWidth;
    // Ten bars from -1 to 8 cover the gap the shift opens at the left and the right edge; in the
    // example, bar -1 spans x -20 to 20.
    for (int i = -1; i < 9; ++i) {
        // The double modulo keeps the colour index in 0 to 7 for negative values: bar 0 with turn
        // 2 gets (-2 % 8 + 8) % 8 = 6, blue.
        QColor c = bars[((i - turn) % 8 + 8) % 8];
        // Positive brightness lightens by that percentage, negative darkens, e.g. -50 calls
        // darker(150).
        c = brightness_ >= 0 ? c.lighter(100 + brightness_) : c.darker(100 - brightness_);
        p.fillRect(i * barWidth + shift, 0, barWidth, size.height(), c);
    }
    QFont font = p.font();
    // Text is an eighth of the frame height, at least 10 pixels: 30 for 240 rows.
    font.setPixelSize(std::max(10, size.height() / 8));
    font.setBold(true);
    p.setFont(font);
    const QRect band(0, size.height() * 2 / 3, size.width(), size.height() / 5);
    p.fillRect(band, QColor(0, 0, 0, 160));
    p.setPen(Qt::white);
    p.drawText(band, Qt::AlignCenter, QTime::currentTime().toString(QStringLiteral("HH:mm:ss.z")));
    p.end();
    // The step advances after drawing, so speed 0 freezes the bars while the clock still changes.
    step_ += speed_;
    return frame;
}

std::unique_ptr<VideoCapture> VideoCaptureDevices::MakeTestPattern(const TestPatternSettings& settings) {
    return std::make_unique<TestPatternCapture>(settings);
}
