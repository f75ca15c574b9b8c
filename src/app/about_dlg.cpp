/*
 * Builds the About dialog in two steps: the constructor creates the name line, the web link, the
 * latest-version label, the Close button and a fixed-size vertical layout, then OnInitDialog gives
 * those widgets their bold fonts, sets the link's address, tooltip and colours, and fills in the
 * newest version from g_strLatestVersion. GetLatestVersionText is static, so it can be called
 * without a dialog. Close accepts the dialog.
 */
#include "app/about_dlg.h"

#include "model/globals.h"
#include "model/product_info.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/hyperlink_ctrl.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The same colour is given to the normal, visited and hover states, so the link never changes
// colour.
constexpr ColorRef kAboutLinkColor = 0xC80000;

// Bold Arial at an exact pixel height; the SansSerif hint lets Qt pick a similar face when Arial
// is not installed.
QFont MakeAboutFont(int pixelHeight)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Quorlin"));

    m_pNameLine = new QLabel(QStringLiteral("Quorlin 6.03  ( 10 November 2007 )"), this);
    m_pNameLine->setAlignment(Qt::AlignCenter);

    m_pWebLink = new CHyperlinkCtrl(this);
    m_pWebLink->setText(QString::fromLatin1(kProductWebAddress));
    m_pWebLink->setAlignment(Qt::AlignCenter);

    m_pLatestVersion = new QLabel(QStringLiteral("Latest version :"), this);
    // The version comes from the download server: never read it as markup.
    m_pLatestVersion->setTextFormat(Qt::PlainText);
    m_pLatestVersion->setAlignment(Qt::AlignCenter);

    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, [this] { OnClose(); });

    auto* makerLine = new QLabel(QStringLiteral("Quorlin football analysis"), this);
    makerLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pNameLine);
    auto* iconRow = new QHBoxLayout;
    iconRow->addStretch();
    // The icon is shown only when the application has one; otherwise the row holds just its
    // stretch and spacing.
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        auto* iconLabel = new QLabel(this);
        iconLabel->setPixmap(icon.pixmap(32, 32));
        iconRow->addWidget(iconLabel);
    }
    iconRow->addSpacing(20);
    layout->addLayout(iconRow);
    layout->addSpacing(40);
    // Centred on its own width, so that only the address itself is the link.
    layout->addWidget(m_pWebLink, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(m_pLatestVersion);
    layout->addSpacing(40);
    layout->addWidget(closeButton, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(makerLine);
    // The dialog's size follows the layout's size hint and cannot be changed by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Called last because it sets fonts and texts on the widgets created above.
    OnInitDialog();
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::OnInitDialog()
{
    m_fontName = MakeAboutFont(16);
    m_pNameLine->setFont(m_fontName);
    m_pLatestVersion->setFont(m_fontName);

    // Replaces the link's underlined font: this link is bold, not underlined.
    m_fontLink = MakeAboutFont(15);
    m_pWebLink->setFont(m_fontLink);

    m_pWebLink->SetURL(QString::fromLatin1(kProductWebAddress));
    m_pWebLink->EnableToolTip(true);
    m_pWebLink->SetToolTipText(QStringLiteral("Click here to visit Quorlin homepage"));
    m_pWebLink->SetLinkColor(kAboutLinkColor);
    m_pWebLink->SetVisitedColor(kAboutLinkColor);
    m_pWebLink->SetHoverColor(kAboutLinkColor);

    // Replaces the placeholder text given in the constructor.
    m_pLatestVersion->setText(QStringLiteral("Latest Version : ") + GetLatestVersionText());
}

QString CAboutDlg::GetLatestVersionText()
{
    // An empty string means no version was fetched.
    if (g_strLatestVersion.empty())
        return QStringLiteral("Unknown");
    return ToQString(g_strLatestVersion);
}

void CAboutDlg::OnClose()
{
    // Closes the dialog with the Accepted result.
    accept();
}
