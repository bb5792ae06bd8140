/*
 * Supplies the words of the start failure screen from a table compiled into the program.
 * BootFailureTextFor picks the entry by the language's number, and Body then puts the name of the
 * damaged resource into that entry's text.
 */
#include "localization/BootFailureText.h"

#include <array>

namespace
{
// In the order of LanguageName.
constexpr std::array<BootFailureText, 12> kTexts{{
    {"The game cannot start", "A game file is damaged or missing: {0}\nPlease reinstall the game.", "Quit"},
    {"游戏无法启动", "游戏文件已损坏或缺失：{0}\n请重新安装游戏。", "退出"},
    {"遊戲無法啟動", "遊戲檔案已損毀或遺失：{0}\n請重新安裝遊戲。", "退出"},
    {"ゲームを起動できません",
     "ゲームのファイルが壊れているか、見つかりません：{0}\nゲームを再インストールしてください。", "終了"},
    {"게임을 시작할 수 없습니다", "게임 파일이 손상되었거나 없습니다: {0}\n게임을 다시 설치해 주세요.",
     "종료"},
    {"ไม่สามารถเริ่มเกมได้", "ไฟล์ของเกมเสียหายหรือสูญหาย: {0}\nโปรดติดตั้งเกมใหม่", "ออก"},
    {"Không thể khởi động trò chơi",
     "Một tệp của trò chơi bị hỏng hoặc bị thiếu: {0}\nVui lòng cài đặt lại trò chơi.", "Thoát"},
    {"Game tidak dapat dimulai", "Sebuah file game rusak atau hilang: {0}\nSilakan instal ulang game.",
     "Keluar"},
    {"El juego no puede iniciarse",
     "Un archivo del juego está dañado o falta: {0}\nVuelve a instalar el juego.", "Salir"},
    {"O jogo não pode ser iniciado", "Um arquivo do jogo está danificado ou ausente: {0}\nReinstale o jogo.",
     "Sair"},
    {"Le jeu ne peut pas démarrer",
     "Un fichier du jeu est endommagé ou manquant : {0}\nVeuillez réinstaller le jeu.", "Quitter"},
    {"Не удаётся запустить игру", "Файл игры повреждён или отсутствует: {0}\nПереустановите игру.", "Выйти"},
}};
} // namespace

std::string BootFailureText::Body(const std::string& resource) const
{
    std::string text(body);
    // Replaces the first "{0}", which is three characters long. The inserted name is not searched
    // again, so a "{0}" inside it stays as it is.
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, resource);
    return text;
}

const BootFailureText& BootFailureTextFor(LanguageName language)
{
    // A negative value turns into a huge index, so this one comparison catches both ends of the
    // range and falls back to English. The reference stays valid because the table lives as long
    // as the program.
    const auto index = static_cast<size_t>(language);
    return index < kTexts.size() ? kTexts[index] : kTexts[0];
}
