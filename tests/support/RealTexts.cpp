/*
 * Supplies natural sentences in twenty languages, each tied to the Windows code page, language
 * code and locale it belongs with. The sentences are UTF-8 constants; the table at the end points
 * to them through spans, and RealTexts hands out a view of that table without copying. Every
 * language has eight lines, which SubtitleOf turns into four cues, or into one cue from the first
 * line alone. What that first line contains therefore decides how much a short text reveals about
 * its code page.
 */
#include "support/RealTexts.h"

namespace ondrel::test {
namespace {

// clang-format off
constexpr std::string_view Russian[] = {
    "Ты где был? Мы ждали тебя весь вечер!",
    "Не волнуйся, я позвоню тебе завтра утром.",
    "Сколько стоит билет до Санкт-Петербурга?",
    "Это не моя вина — я же предупреждал тебя.",
    "Подожди здесь, я сейчас вернусь с ключами.",
    "Почему ты никогда не слушаешь, что я говорю?",
    "Мама сказала, что ужин будет готов в семь.",
    "Если честно, мне этот фильм совсем не понравился.",
};
// Shares 1251 with Russian but not its letter pattern: ъ turns up in several lines, and ы in none.
constexpr std::string_view Bulgarian[] = {
    "Къде беше? Чакахме те цяла вечер!",
    "Не се притеснявай, ще ти се обадя утре.",
    "Колко струва билетът до Пловдив?",
    "Това не е моя вина, нали ти казах.",
    "Почакай тук, веднага се връщам с ключовете.",
    "Защо никога не слушаш какво ти говоря?",
    "Мама каза, че вечерята ще е готова в седем.",
    "Честно казано, филмът изобщо не ми хареса.",
};
// Greek asks with a semicolon, so no line contains a question mark of the Latin kind.
constexpr std::string_view Greek[] = {
    "Πού ήσουν; Σε περιμέναμε όλο το βράδυ!",
    "Μην ανησυχείς, θα σου τηλεφωνήσω αύριο το πρωί.",
    "Πόσο κοστίζει το εισιτήριο για τη Θεσσαλονίκη;",
    "Δεν φταίω εγώ, σου το είχα πει από την αρχή.",
    "Περίμενε εδώ, γυρίζω αμέσως με τα κλειδιά.",
    "Γιατί δεν ακούς ποτέ τι σου λέω;",
    "Η μαμά είπε ότι το φαγητό θα είναι έτοιμο στις επτά.",
    "Ειλικρινά, η ταινία δεν μου άρεσε καθόλου.",
};
// The first line already has ś, which is 0x9C in 1250 but 0xB6 in ISO 8859-2, so even a short text
// tells the two apart.
constexpr std::string_view Polish[] = {
    "Gdzie byłeś? Czekaliśmy cały wieczór!",
    "Nie martw się, zadzwonię do ciebie jutro rano.",
    "Ile kosztuje bilet do Gdańska?",
    "To nie moja wina, przecież cię ostrzegałem.",
    "Poczekaj tutaj, zaraz wrócę z kluczami.",
    "Dlaczego nigdy nie słuchasz, co do ciebie mówię?",
    "Mama powiedziała, że kolacja będzie gotowa o siódmej.",
    "Szczerze mówiąc, ten film wcale mi się nie podobał.",
};
// The first line has only Č, č and ý beyond ASCII, which 1250 and ISO 8859-2 encode alike. The
// letters that differ, š, ž and ť, come in later lines.
constexpr std::string_view Czech[] = {
    "Kde jsi byl? Čekali jsme celý večer!",
    "Neboj se, zavolám ti zítra ráno.",
    "Kolik stojí jízdenka do Brna?",
    "To není moje chyba, vždyť jsem tě varoval.",
    "Počkej tady, hned se vrátím s klíči.",
    "Proč nikdy neposloucháš, co ti říkám?",
    "Máma říkala, že večeře bude hotová v sedm.",
    "Upřímně řečeno, ten film se mi vůbec nelíbil.",
};
// Only the Ő of the last line lies outside 1252. The á and é of the first line have the same bytes
// in 1250 and 1252, so a short text decodes identically in both.
constexpr std::string_view Hungarian[] = {
    "Hol voltál? Egész este vártunk rád!",
    "Ne aggódj, holnap reggel felhívlak.",
    "Mennyibe kerül a jegy Debrecenbe?",
    "Nem az én hibám, hiszen figyelmeztettelek.",
    "Várj itt, mindjárt visszajövök a kulcsokkal.",
    "Miért nem figyelsz soha arra, amit mondok?",
    "Anya azt mondta, hogy hétre kész lesz a vacsora.",
    "Őszintén szólva ez a film egyáltalán nem tetszett.",
};
// 1254 differs from 1252 in six letters, among them ş, ı, ğ and İ. The first line has one of them,
// the ş of akşam, which 1252 would read as þ.
constexpr std::string_view Turkish[] = {
    "Neredeydin? Bütün akşam seni bekledik!",
    "Merak etme, yarın sabah seni ararım.",
    "İzmir'e bilet ne kadar?",
    "Bu benim suçum değil, seni uyarmıştım.",
    "Burada bekle, anahtarlarla hemen dönüyorum.",
    "Neden söylediklerimi hiç dinlemiyorsun?",
    "Annem yemeğin yedide hazır olacağını söyledi.",
    "Açıkçası bu filmi hiç beğenmedim.",
};
// Stored in reading order without vowel points; an editor may show the lines right to left.
constexpr std::string_view Hebrew[] = {
    "איפה היית? חיכינו לך כל הערב הזה!",
    "אל תדאג, אני אתקשר אליך מחר בבוקר.",
    "כמה עולה כרטיס לחיפה?",
    "זו לא אשמתי, הרי הזהרתי אותך.",
    "חכה כאן, אני חוזר מיד עם המפתחות.",
    "למה אתה אף פעם לא מקשיב למה שאני אומר?",
    "אמא אמרה שארוחת הערב תהיה מוכנה בשבע.",
    "בכנות, הסרט הזה בכלל לא מצא חן בעיניי.",
};
// The question mark and comma are the Arabic ones, which 1256 encodes above ASCII as 0xBF and
// 0xA1.
constexpr std::string_view Arabic[] = {
    "أين كنت؟ انتظرناك طوال المساء!",
    "لا تقلق، سأتصل بك غدا صباحا.",
    "كم سعر التذكرة إلى جدة؟",
    "هذا ليس خطئي، لقد حذرتك من قبل.",
    "انتظر هنا، سأعود حالا مع المفاتيح.",
    "لماذا لا تستمع أبدا لما أقوله؟",
    "قالت أمي إن العشاء سيكون جاهزا في السابعة.",
    "بصراحة، لم يعجبني هذا الفيلم على الإطلاق.",
};
// The letters õ, ä, ö and ü have the same bytes in 1257 and 1252, and no others beyond ASCII
// occur. These bytes alone cannot tell the two code pages apart.
constexpr std::string_view Estonian[] = {
    "Kus sa olid? Ootasime sind terve õhtu!",
    "Ära muretse, ma helistan sulle homme hommikul.",
    "Kui palju maksab pilet Tartusse?",
    "See pole minu süü, ma ju hoiatasin sind.",
    "Oota siin, ma tulen kohe võtmetega tagasi.",
    "Miks sa kunagi ei kuula, mida ma räägin?",
    "Ema ütles, et õhtusöök on kell seitse valmis.",
    "Ausalt öeldes see film mulle üldse ei meeldinud.",
};
// Unlike the Estonian lines, these differ from 1252 at once: the ą of the first line is 0xE0,
// which 1252 reads as à.
constexpr std::string_view Lithuanian[] = {
    "Kur buvai? Laukėme tavęs visą vakarą!",
    "Nesijaudink, paskambinsiu tau rytoj ryte.",
    "Kiek kainuoja bilietas į Klaipėdą?",
    "Tai ne mano kaltė, juk aš tave įspėjau.",
    "Palauk čia, tuoj grįšiu su raktais.",
    "Kodėl tu niekada neklausai, ką aš sakau?",
    "Mama sakė, kad vakarienė bus paruošta septintą.",
    "Atvirai kalbant, šis filmas man visai nepatiko.",
};
// 1258 has no single code for ở, so these lines need LegacyBytes to split it into ơ and U+0309.
// All five tone marks occur across the lines.
constexpr std::string_view Vietnamese[] = {
    "Anh đã ở đâu? Cả tối chúng tôi chờ anh!",
    "Đừng lo, sáng mai tôi sẽ gọi cho em.",
    "Vé đi Hà Nội giá bao nhiêu?",
    "Đó không phải lỗi của tôi, tôi đã cảnh báo rồi.",
    "Chờ ở đây nhé, tôi quay lại ngay với chìa khóa.",
    "Tại sao em không bao giờ nghe tôi nói?",
    "Mẹ bảo bữa tối sẽ xong lúc bảy giờ.",
    "Thật lòng mà nói, tôi chẳng thích bộ phim này chút nào.",
};
// Spaces are the only ASCII here, and they separate phrases, not words; some lines have none at
// all.
constexpr std::string_view Thai[] = {
    "คุณไปไหนมา เรารอคุณอยู่ทั้งคืนเลย",
    "ไม่ต้องห่วง พรุ่งนี้เช้าฉันจะโทรหา",
    "ตั๋วไปเชียงใหม่ราคาเท่าไร",
    "ไม่ใช่ความผิดของฉัน ฉันเตือนคุณแล้ว",
    "รอตรงนี้นะ เดี๋ยวฉันกลับมาพร้อมกุญแจ",
    "ทำไมคุณไม่เคยฟังที่ฉันพูดเลย",
    "แม่บอกว่าอาหารเย็นจะเสร็จตอนหนึ่งทุ่ม",
    "พูดตรงๆ ฉันไม่ชอบหนังเรื่องนี้เลย",
};
// Punctuation is full width, so no character is ASCII, yet bytes in the ASCII range still occur: 、
// is 0x81 0x41 in 932, and 0x41 alone is A.
constexpr std::string_view Japanese[] = {
    "どこにいたの？一晩中待ってたよ！",
    "心配しないで、明日の朝電話するから。",
    "大阪までの切符はいくらですか？",
    "僕のせいじゃない、ちゃんと言っただろう。",
    "ここで待ってて、すぐ鍵を持って戻るから。",
    "どうしていつも私の話を聞いてくれないの？",
    "母が夕食は七時にできると言っていました。",
    "正直に言うと、あの映画は全然面白くなかった。",
};
// Not interchangeable with the traditional lines: 们 in the first line has no code in 950.
constexpr std::string_view ChineseSimplified[] = {
    "你去哪儿了？我们等了你一晚上！",
    "别担心，我明天早上给你打电话。",
    "去上海的火车票多少钱？",
    "这不是我的错，我早就提醒过你了。",
    "在这儿等着，我马上拿钥匙回来。",
    "你为什么从来不听我说话？",
    "妈妈说晚饭七点钟做好。",
    "说实话，这部电影我一点也不喜欢。",
};
// Each Hangul syllable takes two bytes in 949, while the spaces and punctuation are ASCII and take
// one.
constexpr std::string_view Korean[] = {
    "어디 있었어? 우리 밤새 기다렸잖아!",
    "걱정하지 마, 내일 아침에 전화할게.",
    "부산까지 기차표가 얼마예요?",
    "내 잘못이 아니야, 미리 경고했잖아.",
    "여기서 기다려, 열쇠 가지고 금방 올게.",
    "왜 내 말을 한 번도 안 들어?",
    "엄마가 저녁은 일곱 시에 준비된대.",
    "솔직히 그 영화는 하나도 재미없었어.",
};
// Says much the same as the simplified lines, in the characters that 950 encodes.
constexpr std::string_view ChineseTraditional[] = {
    "你去哪裡了？我們等了你一整晚！",
    "別擔心，我明天早上打電話給你。",
    "去台中的火車票多少錢？",
    "這不是我的錯，我早就提醒過你了。",
    "在這裡等著，我馬上拿鑰匙回來。",
    "你為什麼從來不聽我說話？",
    "媽媽說晚餐七點鐘會準備好。",
    "說實話，這部電影我一點也不喜歡。",
};
// The first line is pure ASCII, so a short German text has the same bytes in UTF-8 as in 1252. The
// apostrophe in hab’s is U+2019, 0x92 in 1252.
constexpr std::string_view German[] = {
    "Wo warst du? Wir haben den ganzen Abend gewartet!",
    "Keine Sorge, ich rufe dich morgen früh an.",
    "Was kostet die Fahrkarte nach München?",
    "Das ist nicht meine Schuld, ich hab’s dir doch gesagt.",
    "Warte hier, ich bin gleich mit den Schlüsseln zurück.",
    "Warum hörst du mir nie zu, wenn ich etwas sage?",
    "Mama hat gesagt, das Essen ist um sieben fertig.",
    "Ehrlich gesagt hat mir der Film überhaupt nicht gefallen.",
};
// Apostrophes are U+2019 throughout, so the first line already has a byte, 0x92, that is a control
// character in ISO 8859-1.
constexpr std::string_view French[] = {
    "Où étais-tu ? On t’a attendu toute la soirée !",
    "Ne t’inquiète pas, je t’appelle demain matin.",
    "Combien coûte le billet pour Besançon ?",
    "Ce n’est pas ma faute, je t’avais prévenu.",
    "Attends-moi ici, je reviens tout de suite avec les clés.",
    "Pourquoi tu n’écoutes jamais ce que je dis ?",
    "Maman a dit que le dîner serait prêt à sept heures.",
    "Franchement, ce film ne m’a pas plu du tout.",
};
// Opening ¿ and ¡ put bytes above ASCII at the start of words, where the other 1252 texts mostly
// have letters.
constexpr std::string_view Spanish[] = {
    "¿Dónde estabas? ¡Te esperamos toda la noche!",
    "No te preocupes, te llamo mañana por la mañana.",
    "¿Cuánto cuesta el billete a Córdoba?",
    "No es culpa mía, ya te lo había advertido.",
    "Espera aquí, vuelvo enseguida con las llaves.",
    "¿Por qué nunca escuchas lo que te digo?",
    "Mamá dijo que la cena estaría lista a las siete.",
    "Sinceramente, la película no me gustó nada.",
};

// Names must stay distinct after SanitizedName, which makes "ru 1251" into ru_1251; the code page
// in the name does not separate languages by itself. The locale is the language code plus ".UTF-8"
// in every row.
constexpr RealText Texts[] = {
    {"ru 1251", "ru_RU", "ru_RU.UTF-8", 1251, Russian},
    {"bg 1251", "bg_BG", "bg_BG.UTF-8", 1251, Bulgarian},
    {"el 1253", "el_GR", "el_GR.UTF-8", 1253, Greek},
    {"pl 1250", "pl_PL", "pl_PL.UTF-8", 1250, Polish},
    {"cs 1250", "cs_CZ", "cs_CZ.UTF-8", 1250, Czech},
    {"hu 1250", "hu_HU", "hu_HU.UTF-8", 1250, Hungarian},
    {"tr 1254", "tr_TR", "tr_TR.UTF-8", 1254, Turkish},
    {"he 1255", "he_IL", "he_IL.UTF-8", 1255, Hebrew},
    {"ar 1256", "ar_SA", "ar_SA.UTF-8", 1256, Arabic},
    {"et 1257", "et_EE", "et_EE.UTF-8", 1257, Estonian},
    {"lt 1257", "lt_LT", "lt_LT.UTF-8", 1257, Lithuanian},
    {"vi 1258", "vi_VN", "vi_VN.UTF-8", 1258, Vietnamese},
    {"th 874", "th_TH", "th_TH.UTF-8", 874, Thai},
    {"ja 932", "ja_JP", "ja_JP.UTF-8", 932, Japanese},
    {"zh_CN 936", "zh_CN", "zh_CN.UTF-8", 936, ChineseSimplified},
    {"ko 949", "ko_KR", "ko_KR.UTF-8", 949, Korean},
    {"zh_TW 950", "zh_TW", "zh_TW.UTF-8", 950, ChineseTraditional},
    {"de 1252", "de_DE", "de_DE.UTF-8", 1252, German},
    {"fr 1252", "fr_FR", "fr_FR.UTF-8", 1252, French},
    {"es 1252", "es_ES", "es_ES.UTF-8", 1252, Spanish},
};
// clang-format on

}  // namespace

// The table is a compile-time constant, so the span is valid for the whole run, even while other
// globals are still being initialized.
std::span<const RealText> RealTexts() {
    return Texts;
}

}  // namespace ondrel::test
