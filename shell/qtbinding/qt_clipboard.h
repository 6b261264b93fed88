#pragma once

// The platform clipboard over Qt's: what the program puts on the platform
// clipboard is published to QClipboard, and what another program (or Qt code)
// put there is handed in when the platform clipboard is opened. Formats and
// MIME types correspond through one table (mimeTypeOfFormat).

#include <QMimeData>
#include <QObject>
#include <QString>

#include "platform/user/clipboard.h"

namespace shell::qt {

// CF_UNICODETEXT and CF_TEXT: "text/plain;charset=utf-8"; a registered format:
// "application/x-vyn-clip;name=<format name>"; "" for formats not carried.
QString mimeTypeOfFormat(UINT format);
// The format of a MIME type of the table, 0 for any other.
UINT formatOfMimeType(const QString& mimeType);

// The platform formats of MIME data: text as CF_UNICODETEXT, local files
// of "text/uri-list" as CF_HDROP (at `dropPoint`), and the registered formats
// of the table.
platform::ClipboardContents formatsOfMimeData(const QMimeData* mime, POINT dropPoint = POINT{0, 0});

class QtClipboard final : public QObject, public platform::ClipboardBackend {
  Q_OBJECT
 public:
  // Installs itself as the platform clipboard's backend.
  QtClipboard();
  ~QtClipboard() override;
  void publish(const platform::ClipboardContents& contents) override;
  bool fetchIfChanged(platform::ClipboardContents* contents) override;

 private:
  void onChanged();
  void publishHere(const platform::ClipboardContents& contents);
  bool fetchHere(platform::ClipboardContents* contents);
  bool m_publishing = false;
  bool m_changedOutside = true;  // whatever was there before we started is news
};

}  // namespace shell::qt
